// The utilities module's table functions. A saved layout names its columns by caption, so a file
// written by one build reads in another whose tables have gained or lost columns: captions that
// find no column are passed over.
#include "toolkit/GwTable.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "links/Kdf.h"
#include "toolkit/EventLog.h"
#include "toolkit/GwTrade.h"
#include "toolkit/ToolkitHost.h"

namespace {

void KdfLog(int nLine, const char* pszText, int nCode) {
    LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", ".\\src\\GWUTIL", nLine, pszText, nCode);
}

// ---- the layout file's lines ----

enum LineRead { LINE_OK, LINE_TOO_LONG, LINE_END };

// Reads one line of at most cchMax characters without its line end ("\n" or "\r\n"). A longer
// line is read to its end and reported, so the next read starts on the next line. The file is
// read in binary mode: a text-mode read would stop at a stray 0x1A byte.
LineRead ReadLine(FILE* f, std::string* pLine, size_t cchMax) {
    pLine->clear();
    bool bTooLong = false;
    int ch;
    while ((ch = fgetc(f)) != EOF && ch != '\n') {
        if (pLine->size() < cchMax + 1) pLine->push_back((char)ch);
        else bTooLong = true;
    }
    if (ch == EOF && pLine->empty() && !bTooLong) return LINE_END;
    if (!pLine->empty() && pLine->back() == '\r') pLine->pop_back();
    if (bTooLong || pLine->size() > cchMax) return LINE_TOO_LONG;
    return LINE_OK;
}

// The fields of a line, split at each ","; the first field (not used) is dropped.
std::vector<std::string> FieldsAfterFirst(const std::string& line) {
    std::vector<std::string> v;
    size_t i = line.find(',');
    while (i != std::string::npos) {
        size_t j = line.find(',', i + 1);
        v.push_back(line.substr(i + 1, j == std::string::npos ? std::string::npos : j - i - 1));
        i = j;
    }
    return v;
}

long FieldNumber(const std::vector<std::string>& v, size_t i) {
    return i < v.size() ? strtol(v[i].c_str(), nullptr, 10) : 0;
}

// Runs fn with pane 0 current, then makes the previous pane current again.
template <typename Fn> void InPane0(tdWinTableRec* t, Fn fn) {
    int nSaved = WtGet(t, WT_PANE_CURRENT, 0, nullptr);
    WtSet(t, WT_PANE_CURRENT, 0, 0, 0);
    fn();
    if (nSaved >= 0) WtSet(t, WT_PANE_CURRENT, nSaved, 0, 0);
}

// Column flags a saved layout leaves as the table has them.
const unsigned kKeptColumnFlags = 0x8000 | 0x800 | 0x4000;

// Whether the column shown at a display position of pane 0 is the row-index column.
bool IsRowIndexAt(tdWinTableRec* t, int nCols, int nPos) {
    for (int c = 0; c < nCols; ++c) {
        const tdWtColumnRec* p = WtGetColumnRec(t, 0, c);
        if (p && p->displayPos == nPos) return (p->flags & 0x8000) != 0;
    }
    return false;
}

// Shows, flags, sizes and places the saved columns; answers the caption positions of the Symbol
// and Watch captions (-1 when absent).
void ApplySavedColumns(tdWinTableRec* t, const std::vector<std::string>& caps,
                       const std::vector<std::string>& widths, const std::vector<std::string>& flags,
                       int* pnSymbolPos, int* pnWatchPos) {
    *pnSymbolPos = *pnWatchPos = -1;
    int nCols = 0;
    InPane0(t, [&] { nCols = WtGet(t, WT_COL_COUNT, 0, nullptr); });
    std::vector<bool> placed(nCols > 0 ? (size_t)nCols : 0, false);
    int nNextPos = 0;
    for (size_t i = 0; i < caps.size(); ++i) {
        int nId = ColumnIdFromName(caps[i].c_str());
        if (nId == FIELD_SYMBOL && *pnSymbolPos < 0) *pnSymbolPos = (int)i;
        if (nId == FIELD_WATCH && *pnWatchPos < 0) *pnWatchPos = (int)i;
        if (nId < 0) continue;
        int nCol = WtFindColumn(t, nId, 0);
        // A caption saved twice names its column once: the first place and flags hold.
        if (nCol < 0 || nCol >= nCols || placed[(size_t)nCol]) continue;
        placed[(size_t)nCol] = true;
        InPane0(t, [&] {
            unsigned uOld = (unsigned)WtGet(t, WT_COL_FLAGS, nCol, nullptr);
            unsigned uNew = ConvertLayoutColumnFlags((unsigned)FieldNumber(flags, i)) | (uOld & kKeptColumnFlags);
            WtSet(t, WT_COL_FLAGS, nCol, (INT_PTR)uNew, 0);
            long nWidth = FieldNumber(widths, i);
            // Saved widths are half the pixels; below 6 the column sizes itself.
            if (nWidth >= 6 && nWidth <= 0x7FFF) WtSet(t, WT_COL_WIDTH, nCol, (INT_PTR)(nWidth * 2), 0);
            else WtAutoSizeColumns(t, 0, nCol, 2);
            // The row-index column cannot move and no column can move onto its place.
            if (uOld & 0x8000) return;
            int nFrom = WtGet(t, WT_COL_DISPLAYPOS, nCol, nullptr);
            while (nNextPos < nCols && IsRowIndexAt(t, nCols, nNextPos)) ++nNextPos;
            if (nFrom >= 0 && nNextPos < nCols) WtMoveColumn(t, 0, nFrom, nNextPos++);
        });
    }
}

// Appends one saved row (pane 0, state flags cleared).
void AddSavedRow(tdWinTableRec* t, void* pRow) {
    InPane0(t, [&] {
        int r = WtDo(t, WT_ROW_ADD, -1, pRow);
        if (r >= 0) WtSet(t, WT_ROW_STATE, r, 0, 0);
    });
}

void CopyCapped(char* pOut, const std::string& s, size_t cchMax) {
    size_t n = s.size() < cchMax ? s.size() : cchMax;
    memcpy(pOut, s.data(), n);
    pOut[n] = 0;
}

} // namespace

int LoadTableLayoutFile(tdWinTableRec* t, const char* pszFile, int nViewType) {
    if (!t) return 0;
    FILE* f = pszFile && *pszFile ? fopen(pszFile, "rb") : nullptr;
    std::string aLines[4];
    static const size_t kLimits[4] = {LAYOUT_CAPTION_LINE, LAYOUT_LINE2, LAYOUT_WIDTH_LINE, LAYOUT_FLAG_LINE};
    bool bHeaderOk = f != nullptr;
    for (int i = 0; bHeaderOk && i < 4; ++i) bHeaderOk = ReadLine(f, &aLines[i], kLimits[i]) == LINE_OK;
    if (!bHeaderOk) {
        // A file whose header lines are missing or over-long is not a layout: the table keeps its
        // columns, as when there is no file.
        if (f) {
            LogEvent("%s: not a table layout (header lines missing or too long)", pszFile);
            fclose(f);
        }
        WtAutoSizeColumns(t, -1, -1, 2);
        return 0;
    }

    // Pane 0 from scratch: natural order, every column hidden, no rows.
    InPane0(t, [&] {
        WtResetColumnOrder(t, 0);
        WtCollapseColumns(t, 0);
        WtSet(t, WT_COL_SETFLAGS, 0, 0x1000, 0);
    });
    WtClearRows(t, 1);

    std::vector<std::string> caps = FieldsAfterFirst(aLines[0]);
    int nSymbolPos, nWatchPos;
    ApplySavedColumns(t, caps, FieldsAfterFirst(aLines[2]), FieldsAfterFirst(aLines[3]), &nSymbolPos, &nWatchPos);

    // The saved rows: only the quote pages and the market watch keep rows in their layouts. The
    // row buffers are the windows' row records; a table whose rows are longer takes none.
    bool bQuotePage = nViewType == VIEW_QUOTE_PAGE0 || nViewType == VIEW_QUOTE_PAGE1;
    bool bWatch = nViewType == VIEW_MARKET_WATCH;
    int nRowLength = 0;
    InPane0(t, [&] { nRowLength = WtGet(t, WT_ROW_LENGTH, 0, nullptr); });
    size_t cbRow = bQuotePage ? LAYOUT_QUOTE_ROW : LAYOUT_WATCH_ROW;
    if ((bQuotePage || bWatch) && (nRowLength <= 0 || (size_t)nRowLength > cbRow)) {
        LogEvent("%s: rows of %d bytes do not fit the saved rows", pszFile, nRowLength);
        bQuotePage = bWatch = false;
    }
    // A market watch layout without a Symbol caption has no row it could rebuild.
    if (bWatch && nSymbolPos < 0) bWatch = false;
    std::string line;
    std::vector<unsigned char> row(cbRow);
    LineRead r;
    while ((bQuotePage || bWatch) && (r = ReadLine(f, &line, LAYOUT_DATA_LINE)) != LINE_END) {
        if (r == LINE_TOO_LONG) {
            LogEvent("%s: a saved row longer than %d characters was skipped", pszFile, (int)LAYOUT_DATA_LINE);
            continue;
        }
        if (line.empty()) continue;
        std::vector<std::string> fields = FieldsAfterFirst(line);
        memset(row.data(), 0, row.size());
        char* p = reinterpret_cast<char*>(row.data());
        if (bQuotePage) {
            CopyCapped(p, fields.empty() ? std::string() : fields[0], LAYOUT_SYMBOL_CHARS);
        } else {
            CopyCapped(p, (size_t)nSymbolPos < fields.size() ? fields[(size_t)nSymbolPos] : std::string(),
                       LAYOUT_SYMBOL_CHARS);
            if (nWatchPos >= 0 && (size_t)nWatchPos < fields.size())
                CopyCapped(p + LAYOUT_WATCH_TEXT_AT, fields[(size_t)nWatchPos], LAYOUT_WATCH_CHARS);
        }
        AddSavedRow(t, row.data());
    }
    fclose(f);
    return 1;
}

tdWinTableRec* KillKdWinTblTask(HWND hDlg, int nItem) {
    HWND h = GetDlgItem(hDlg, nItem);
    if (!h) return nullptr;
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(h));
    int r = g_Kdf.DeleteOwnerTasks(h);
    if (r < 0 || r == KDF_ERR_FAIL) KdfLog(__LINE__, "Tasking was not killed on KillKdWinTblTask", -1);
    tdWinTableRec* t = static_cast<tdWinTableRec*>(GetDlgItemTable(hDlg, nItem));
    if (t) WtClearRows(t, 1);
    return t;
}

namespace {

bool IsSymbolCommand(int n) { return n == 2006 || (n >= 5639 && n <= 5643); }

// The Symbol cell of the focus row; false when the table has no rows, focus row or Symbol column.
bool FocusRowSymbol(tdWinTableRec* t, char* pszOut, size_t cchOut) {
    if (!t || WtGet(t, WT_ROW_COUNT, 0, nullptr) <= 0) return false;
    tdWtCellPos focus = {-1, -1, -1};
    if (WtGetCellPos(t, WT_CELL_FOCUS, &focus) < 0 || focus.pane < 0 || focus.row < 0) return false;
    int nRow = WtGetRowAt(t, focus.pane, focus.row);
    int nCol = WtFindColumn(t, FIELD_SYMBOL, 0);
    if (nRow < 0 || nCol < 0) return false;
    tdWtCellPos cell = {focus.pane, nRow, nCol};
    char sz[1024] = "";
    if (WtGetCellText(t, &cell, sz) < 0) return false;
    lstrcpynA(pszOut, sz, (int)cchOut);
    return true;
}

} // namespace

LRESULT SendTableSymbolCommand(tdWinTableRec* t, int nCommand, const char* pszSymbol) {
    if (!IsSymbolCommand(nCommand)) return 0;
    // Without the frame's buffer the frame would open its window on whatever symbol it last had.
    char* pBuf = g_Host.pszCommandSymbol;
    if (!pBuf || !g_Host.hFrame) return 0;
    if (pszSymbol && *pszSymbol) lstrcpynA(pBuf, pszSymbol, LAYOUT_SYMBOL_CHARS + 1);
    else FocusRowSymbol(t, pBuf, LAYOUT_SYMBOL_CHARS + 1);
    return SendMessageA(g_Host.hFrame, WM_COMMAND, (WPARAM)nCommand, 0);
}

int FindColumnByHeaderText(tdWinTableRec* t, const char* pszText) {
    if (!t || !pszText) return -1;
    int nPane = WtGet(t, WT_PANE_CURRENT, 0, nullptr);
    int nCols = WtGet(t, WT_COL_COUNT, 0, nullptr);
    if (nPane < 0) return -1;
    for (int i = 0; i < nCols; ++i) {
        char sz[64] = "";
        if (WtGetColumnInfo(t, nPane, i, 11, sz) >= 0 && strcmp(sz, pszText) == 0) return i;
    }
    return -1;
}

bool WtGetFocusCell(tdWinTableRec* pTable, tdWtCellPos* pPos) {
    tdWtCellPos focus = {-1, -1, -1};
    if (!pTable || WtGetCellPos(pTable, WT_CELL_FOCUS, &focus) < 0 || focus.row < 0) return false;
    if (pPos) *pPos = focus;
    return true;
}

int WtGetCellValueAt(tdWinTableRec* pTable, const tdWtCellPos* pPos, void* pBuffer, int nLength) {
    if (!pTable || !pPos) return -1;
    return WtGetCellValue(pTable, pPos->pane, pPos->row, pPos->col, pBuffer, nLength);
}
