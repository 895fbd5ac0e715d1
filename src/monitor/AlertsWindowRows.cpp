// The Alerts window's rows: their subscriptions, AlertQuoteTask with the firing actions, the
// formula cache, and the commands that add or change rows.
#include "monitor/AlertsWindow.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <memory>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/Formula.h"
#include "charts/FormulaSymbols.h"
#include "feed/Feed.h"
#include "monitor/AlertState.h"
#include "monitor/AlertsWindowState.h"
#include "toolkit/ToolkitHost.h"

namespace {

// The row buffer's offset of each ALC_* column, to tell a table column by its data.
const uint32_t kOffsets[ALC_COUNT] = {
    offsetof(AlertTableRow, szActivated), offsetof(AlertTableRow, szSymbol), offsetof(AlertTableRow, szExch),
    offsetof(AlertTableRow, szVolume), offsetof(AlertTableRow, szLastGreater), offsetof(AlertTableRow, szLastLess),
    offsetof(AlertTableRow, szVolumeGreater), offsetof(AlertTableRow, fLast), offsetof(AlertTableRow, fLastb),
    offsetof(AlertTableRow, flasts), offsetof(AlertTableRow, fvolumeb), offsetof(AlertTableRow, fhigh),
    offsetof(AlertTableRow, flow), offsetof(AlertTableRow, szListNewHigh), offsetof(AlertTableRow, szListNewLow),
    offsetof(AlertTableRow, szListNews), offsetof(AlertTableRow, szResult), offsetof(AlertTableRow, cFormula)};

// Reads a fixed field that may lack its null: the length stops at n, so the copy never runs into
// the next field of the row.
std::string Text(const char* p, size_t n) { return std::string(p, strnlen(p, n)); }
template <size_t N> std::string Text(const char (&a)[N]) { return Text(a, N); }

// The formula objects, one per (symbol, formula text), alive for the run.
std::map<std::string, std::map<std::string, std::unique_ptr<CFormula>>> s_formulas;

bool NewsNoticeSet()
{
    // No notice set by the frame reads the same as no news. The byte is read afresh on each call
    // because the notice is set only while a headline is being announced.
    const uint8_t* p = static_cast<const uint8_t*>(g_AlertsHost.pNewsNotice);
    return p && p[0] != 0;
}

// Focus on the fired cell, or the Symbol cell unless the options ask for the value.
void FocusCell(tdWinTableRec* t, int nRow, int nColumn, const AlertOptionsRec* o)
{
    if (!(o->bFlags & ALERTOPT_VALUE_FOCUS)) nColumn = ALC_SYMBOL;
    int nCol = AlertTableColumn(t, nColumn);
    // nRow identifies the row in the table, while the focus needs the place where it is shown,
    // which differs once the page is sorted.
    int nPos = WtFindDisplayRow(t, 0, nRow);
    if (nCol < 0 || nPos < 0) return;
    tdWtCellPos pos = {0, nPos, nCol};
    WtMoveFocus(t, &pos);
}

// Carries out one firing: window to the front, alert text, logs, sound. The page log line holds
// the symbol and the text, while the host's line gets page, symbol and text apart. bPageLogFirst
// only swaps the order of those two logs; AlertQuoteTask sets it for news.
void Fire(HWND hWnd, const AlertTableRow& r, const std::string& text, bool bPageLogFirst, const AlertOptionsRec* o)
{
    if (g_AlertFlags.bFocus && g_AlertsHost.pfnActivateWindow) g_AlertsHost.pfnActivateWindow(hWnd);
    // A minimised window is restored even when the focus flag is off; that flag governs only the
    // activation above.
    if (IsIconic(hWnd)) ShowWindow(hWnd, SW_SHOWNORMAL);
    if (g_Host.pfnTopWindow)
        if (HWND hTop = g_Host.pfnTopWindow()) BringWindowToTop(hTop);
    SetAlertText(text.c_str());
    const std::string page = AlertsPageOf(hWnd), symbol = Text(r.szSymbol);
    const std::string line = symbol + " " + text;
    if (bPageLogFirst) WriteAlertPageLog(line.c_str(), page.c_str());
    if (g_AlertsHost.pfnAddAlertLine) g_AlertsHost.pfnAddAlertLine(page.c_str(), symbol.c_str(), text.c_str());
    if (!bPageLogFirst) WriteAlertPageLog(line.c_str(), page.c_str());
    PlayAlertSoundFor(o);
    SetAlertingWindow(hWnd);
    // The alert text holds the message while the logs are written and the sound is played, and is
    // left holding the symbol alone. The order of the two SetAlertText calls matters for that.
    SetAlertText(symbol.c_str());
}

// The formula's value for the symbol, "%0.4f" in at most 15 characters; "" when it fails.
std::string FormulaResult(const std::string& symbol, const std::string& text)
{
    char sz[32];
    lstrcpynA(sz, symbol.c_str(), sizeof sz);
    // An empty symbol gives index 0, which IsSymbolIndex decides on below; the formula is
    // evaluated either way, with or without a symbol table of its own.
    int nIndex = sz[0] ? SubscribeSymbol(sz) : 0;
    // Keyed by its text, a cached formula already holds that text.
    std::unique_ptr<CFormula>& f = s_formulas[symbol][text];
    if (!f) {
        f.reset(new CFormula());
        f->SetText(text.c_str());
    }
    // The tables are set on each call, not just on creation: a cached formula outlives the call,
    // and the symbol's own table in QBuf may have changed since. Evaluating without this step
    // could use a stale pointer.
    f->SetFormulaTable(&ProgramUserFormulas());
    f->SetFunctionTable(&ProgramFormulaFunctions());
    f->SetSymbolTable0(IsSymbolIndex(nIndex) ? static_cast<const CFormulaSymbols*>(QBuf[nIndex].pFormulaTable) : nullptr);
    f->SetSymbolTable1(&ProgramFormulaSymbols());
    FormulaError e;
    if (!f->Evaluate(e)) return "";
    char szOut[64];
    snprintf(szOut, sizeof szOut, "%0.4f", f->GetResult());
    // Keeps the text within 15 characters by cutting, not rounding: 123456789012.3457 is shown as
    // 123456789012.34.
    szOut[15] = 0;
    return szOut;
}

// Runs the quote task directly, outside any quote, so that a row shows its values at once instead
// of waiting for the next quote.
void RunTaskOnce(HWND hWnd, int nRow, int nIndex) { AlertQuoteTask(reinterpret_cast<intptr_t>(hWnd), 0, nRow, nIndex); }

// The symbol's last price, 0 when it has none.
float LastPrice(int nIndex) { return IsSymbolIndex(nIndex) ? QBuf[nIndex].fLast : 0.0f; }

// Walks the rows in display order and returns the first match as a row number, not a display
// position. Case is ignored. Rows without a symbol are skipped, so an empty pszSymbol finds
// nothing and gives -1.
int FindSymbolRow(tdWinTableRec* t, const char* pszSymbol)
{
    const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i) {
        int row = WtGetRowAt(t, 0, i);
        AlertTableRow r;
        if (row >= 0 && ReadAlertRow(t, row, &r) && r.szSymbol[0] && _stricmp(r.szSymbol, pszSymbol) == 0) return row;
    }
    return -1;
}

// Adds the row with its state at 0 and no cell marks. A negative result means that the table
// refused it, and callers must test for this before subscribing.
int Append(tdWinTableRec* t, const AlertTableRow& r)
{
    int row = WtDo(t, WT_ROW_ADD, -1, const_cast<AlertTableRow*>(&r));
    if (row >= 0) {
        WtSetRowState(t, row, 0);
        ClearAlertMarks(t, row);
    }
    return row;
}

} // namespace

// ---- row helpers ----

bool ReadAlertRow(tdWinTableRec* t, int nRow, AlertTableRow* r)
{
    // Zeroed before the checks, so after a failed read the caller holds an empty row rather than
    // leftover data.
    memset(r, 0, sizeof *r);
    return t && nRow >= 0 && WtDo(t, WT_ROW_READ, nRow, r) >= 0;
}

bool WriteAlertRow(tdWinTableRec* t, int nRow, const AlertTableRow* r)
{
    // The cast is needed because WtDo takes one writable pointer for reads and writes alike.
    return t && nRow >= 0 && WtDo(t, WT_ROW_WRITE, nRow, const_cast<AlertTableRow*>(r)) >= 0;
}

// The marks are the cell colours, one byte per ALC_* column, and zero means unmarked.
void ClearAlertMarks(tdWinTableRec* t, int nRow)
{
    uint8_t ab[ALC_COUNT] = {};
    WtSetRowCellColors(t, 0, nRow, ab, ALC_COUNT);
}

// Recognises a table column by where its data lies in the row buffer, so the answer doesn't depend
// on the order of the table's columns. Returns -1 for a bad index or for data that no ALC_* column
// uses.
int AlertColumnOf(tdWinTableRec* t, int nCol)
{
    tdWtColumnRec* c = t && nCol >= 0 ? WtGetColumnRec(t, 0, nCol) : nullptr;
    if (!c) return -1;
    for (int i = 0; i < ALC_COUNT; ++i)
        if (kOffsets[i] == c->offset) return i;
    return -1;
}

// The reverse of AlertColumnOf, found by trying each table column. The result is a column index,
// not a display position, and -1 when the table lacks the column.
int AlertTableColumn(tdWinTableRec* t, int nAlertColumn)
{
    const int n = WtGet(t, WT_COL_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i)
        if (AlertColumnOf(t, i) == nAlertColumn) return i;
    return -1;
}

void PutAlertThreshold(char (&field)[8], float fValue)
{
    char sz[32];
    snprintf(sz, sizeof sz, "%0.3f", fValue);
    // The field holds 7 characters and the null: 123.456 fits whole, while 1234.567 is stored as
    // 1234.56. Callers therefore keep the exact value in the row's float field as well.
    lstrcpynA(field, sz, sizeof field);
}

// ---- subscriptions ----

void UnsubscribeAlertRow(HWND hWnd, int nRow)
{
    AlertsWindowState* s = AlertsStateOf(hWnd);
    if (!s) return;
    auto it = s->subscriptions.find(nRow);
    if (it == s->subscriptions.end()) return;
    // The arguments have to repeat those given to SubscribeQuote, so the key and index come from
    // the stored entry and not from the row, whose symbol may have changed by now. The entry is
    // erased afterwards because the call still reads from it.
    UnsubscribeQuote(it->second.strKey.c_str(), 0, AlertQuoteTask, reinterpret_cast<intptr_t>(hWnd), 0, nRow,
                     it->second.nIndex);
    s->subscriptions.erase(it);
}

// One key set everywhere (0, row, index); the row's old subscription goes first.
void SubscribeAlertRow(HWND hWnd, int nRow, const char* pszSymbol, bool bRunTask)
{
    UnsubscribeAlertRow(hWnd, nRow);
    AlertsWindowState* s = AlertsStateOf(hWnd);
    char sz[32];
    lstrcpynA(sz, pszSymbol ? pszSymbol : "", sizeof sz);
    int nIndex = sz[0] ? SubscribeSymbol(sz) : 0;
    if (s && nIndex > 0) {
        SubscribeQuote(sz, 0, AlertQuoteTask, reinterpret_cast<intptr_t>(hWnd), 0, nRow, nIndex);
        // Two spellings are kept: sz, as used for the quote subscription, to undo it later, and
        // the row's own text, which AlertQuoteTask compares with the row before it accepts a
        // quote.
        s->subscriptions[nRow] = {sz, pszSymbol, nIndex};
    }
    // Must follow the entry above: for an index over 0 the task looks the row up in subscriptions
    // and would return without doing anything.
    if (bRunTask) RunTaskOnce(hWnd, nRow, nIndex);
}

void UnsubscribeAlertRows(HWND hWnd)
{
    // Drops everything subscribed for the window in one call, with no need for the map, so it also
    // works when the window has no state.
    UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
    if (AlertsWindowState* s = AlertsStateOf(hWnd)) s->subscriptions.clear();
}

void ResubscribeAlertRows(HWND hWnd)
{
    tdWinTableRec* t = AlertsTableOf(hWnd);
    // All subscriptions go before the table is read, so entries for rows that no longer exist
    // can't survive.
    UnsubscribeAlertRows(hWnd);
    if (!t) return;
    const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i) {
        int row = WtGetRowAt(t, 0, i);
        AlertTableRow r;
        if (row < 0 || !ReadAlertRow(t, row, &r)) continue;
        // The marks are cleared before the row is subscribed, since the run that follows may set
        // new ones.
        ClearAlertMarks(t, row);
        if (r.szSymbol[0]) {
            SubscribeAlertRow(hWnd, row, r.szSymbol, true);
            continue;
        }
        AlertTableRow d;
        // A row without a symbol gets no subscription. Its status and list settings return to the
        // defaults, and the price, volume, formula and result it had are wiped; fields not named
        // here keep what was read.
        DefaultAlertRow(&d);
        memcpy(r.szActivated, d.szActivated, sizeof r.szActivated);
        memcpy(r.szListNewHigh, d.szListNewHigh, sizeof r.szListNewHigh);
        memcpy(r.szListNewLow, d.szListNewLow, sizeof r.szListNewLow);
        memcpy(r.szListNews, d.szListNews, sizeof r.szListNews);
        r.fLastb = r.fvolumeb = -1.0f;
        r.fLast = 0;
        memset(r.szVolume, 0, sizeof r.szVolume);
        memset(r.cFormula, 0, sizeof r.cFormula);
        memset(r.szResult, 0, sizeof r.szResult);
        WriteAlertRow(t, row, &r);
    }
}

// ---- the quote task ----

int __cdecl AlertQuoteTask(intptr_t nWindow, int, int nRow, int nIndex)
{
    // Reads the row, checks that the quote belongs to it, lets RunAlertRow update the values and
    // marks and collect the firings, adds the formula result, stores the row, and only then acts
    // on the firings. The return value is 0 in every case.
    HWND hWnd = reinterpret_cast<HWND>(nWindow);
    tdWinTableRec* t = AlertsTableOf(hWnd);
    AlertsWindowState* s = AlertsStateOf(hWnd);
    AlertTableRow r;
    if (nRow < 0 || !t || !s || !ReadAlertRow(t, nRow, &r)) return 0;
    // A quote of another symbol than the row's (a subscription the row no longer holds) is not
    // the row's: it neither refreshes nor fires it.
    if (nIndex > 0) {
        auto it = s->subscriptions.find(nRow);
        if (it == s->subscriptions.end() || it->second.nIndex != nIndex || it->second.strRow != Text(r.szSymbol))
            return 0;
    }
    // Index 0 is let through on purpose: it is the empty quote slot, used by RunAlertFormulas and
    // for rows whose symbol has no index. It also skipped the subscription check above.
    if (!QBuf || nIndex < 0 || (nIndex > 0 && !IsSymbolIndex(nIndex))) return 0;
    const tdQBufRec& q = QBuf[nIndex];
    // XChange is copied with room for one more byte because it need not end in a null itself.
    char szExch[sizeof q.XChange + 1];
    memcpy(szExch, q.XChange, sizeof q.XChange);
    szExch[sizeof q.XChange] = 0;
    AlertQuote quote = {q.fLast, q.fLow, q.fHigh, q.dCvol, szExch};
    AlertRunInput in;
    in.bNewsNotice = NewsNoticeSet();
    in.bHaveOptions = s->bHaveOptions;
    in.nServerTime = g_AlertsHost.pfnServerTime ? g_AlertsHost.pfnServerTime() : 0;
    uint8_t abMarks[ALC_COUNT] = {};
    WtGetRowCellColors(t, 0, nRow, abMarks, ALC_COUNT);
    uint8_t abBefore[ALC_COUNT];
    // The marks from before the run are kept for comparison, so the cell colours are written back
    // only when the run changed one.
    memcpy(abBefore, abMarks, sizeof abBefore);
    std::vector<AlertFiring> firings;
    RunAlertRow(&r, abMarks, quote, in, &firings);
    // Uses the status as RunAlertRow left it. A row that is not exactly "On" keeps its previous
    // result.
    if (strcmp(r.szActivated, "On") == 0 && g_AlertsHost.bFormulas) {
        std::string result = FormulaResult(Text(r.szSymbol), Text(r.cFormula));
        lstrcpynA(r.szResult, result.c_str(), sizeof r.szResult);
    }
    if (memcmp(abBefore, abMarks, sizeof abMarks) != 0) WtSetRowCellColors(t, 0, nRow, abMarks, ALC_COUNT);
    // The row and its marks are stored before any firing is acted on, because activating windows
    // and moving the focus should find the table up to date.
    if (WriteAlertRow(t, nRow, &r)) WtSetRowState(t, nRow, 0);
    for (const AlertFiring& f : firings) {
        FocusCell(t, nRow, f.nColumn, &s->options);
        Fire(hWnd, r, f.strText, f.nColumn == ALC_NEWS, &s->options);
    }
    // One repaint serves all firings of this run, and a quote that fired nothing doesn't ask for
    // one.
    if (!firings.empty()) InvalidateRect(t->hwnd, nullptr, FALSE);
    return 0;
}

std::string EvalAlertFormula(HWND hWnd, int nRow)
{
    tdWinTableRec* t = AlertsTableOf(hWnd);
    AlertTableRow r;
    // Unlike the quote task, this evaluates the formula whatever the row's status and writes
    // nothing back to the table.
    if (!g_AlertsHost.bFormulas || !t || nRow < 0 || !ReadAlertRow(t, nRow, &r)) return "";
    return FormulaResult(Text(r.szSymbol), Text(r.cFormula));
}

// ---- commands on rows ----

void SortAlertPage(HWND hWnd)
{
    tdWinTableRec* t = AlertsTableOf(hWnd);
    int nCol = t ? WtFindColumn(t, 16052, 1) : -1;
    if (nCol < 0) return;
    // A table without this column was left unsorted above. The key has to be set before WtSortAll,
    // which sorts by it.
    WtSetSortKeys(t, 0, 1, &nCol);
    WtSortAll(t);
}

void AddAlertSymbol(HWND hWnd)
{
    tdWinTableRec* t = AlertsTableOf(hWnd);
    char szSymbol[32] = "";
    if (!t || !g_AlertsHost.pfnSymbolInput || !g_AlertsHost.pfnSymbolInput(hWnd, szSymbol) || !szSymbol[0]) return;
    int nIndex = SubscribeSymbol(szSymbol);
    // A symbol already on the page gets no second row; its existing row takes the focus instead.
    int nFound = FindSymbolRow(t, szSymbol);
    if (nFound >= 0) {
        // The focus takes a display position: where the Last >= column stands now.
        const int nCol = AlertTableColumn(t, ALC_LAST_GREATER);
        tdWtCellPos pos = {0, WtFindDisplayRow(t, 0, nFound), nCol < 0 ? -1 : WtGet(t, WT_COL_DISPLAYPOS, nCol, nullptr)};
        if (pos.row >= 0 && pos.col >= 0) WtMoveFocus(t, &pos);
        return;
    }
    AlertOptionsRec* o = AlertsOptionsOf(hWnd);
    if (!o) return;
    AlertTableRow r;
    DefaultAlertRow(&r);
    lstrcpynA(r.szSymbol, szSymbol, sizeof r.szSymbol);
    const float fLast = LastPrice(nIndex);
    // An offset of 0 means no threshold, and without a last price there is nothing to add it to.
    // With a last price of 50, a greater offset of 2 gives "52.000" and a less offset of 1.5 gives
    // "48.500".
    if (o->fLastGreaterOffset != 0 && fLast != 0) {
        r.fLastb = fLast + o->fLastGreaterOffset;
        PutAlertThreshold(r.szLastGreater, r.fLastb);
    }
    if (o->fLastLessOffset != 0 && fLast != 0) {
        r.flasts = fLast - o->fLastLessOffset;
        PutAlertThreshold(r.szLastLess, r.flasts);
    }
    int row = Append(t, r);
    if (row < 0) return;
    // Subscribing needs the row number that Append returned. The sort comes last so that the new
    // row takes its place with the values from its first run.
    SubscribeAlertRow(hWnd, row, r.szSymbol, true);
    if (o->wKeepSorted) SortAlertPage(hWnd);
}

void AddOpenPositionSymbols(HWND hWnd)
{
    tdWinTableRec* t = AlertsTableOf(hWnd);
    if (!t || !g_Host.pfnOpenPositionCount || !g_Host.pfnOpenPositionSymbol) return;
    const int n = g_Host.pfnOpenPositionCount();
    for (int i = 0; i < n; ++i) {
        char sz[33] = "";
        if (!g_Host.pfnOpenPositionSymbol(i, sz)) continue;
        // Ends the text at 31 characters, the most that the 32-byte buffers used for subscribing
        // can hold.
        sz[31] = 0;
        // The table is searched anew for each position, so a symbol held in several positions is
        // added once: the second time its row is already there.
        if (!sz[0] || FindSymbolRow(t, sz) >= 0) continue;
        AlertTableRow r;
        DefaultAlertRow(&r);
        lstrcpynA(r.szSymbol, sz, sizeof r.szSymbol);
        // The first row without a symbol takes it; else a new row.
        int row = -1;
        const int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        for (int k = 0; k < nRows && row < 0; ++k) {
            int x = WtGetRowAt(t, 0, k);
            AlertTableRow e;
            if (x >= 0 && ReadAlertRow(t, x, &e) && !e.szSymbol[0]) row = x;
        }
        if (row >= 0) {
            WriteAlertRow(t, row, &r);
            WtSetRowState(t, row, 0);
            // A reused row may still carry marks from its earlier content; Append does the same
            // for a new one.
            ClearAlertMarks(t, row);
        } else {
            row = Append(t, r);
        }
        char szKey[32];
        // SubscribeSymbol gets a copy, so sz stays as the host gave it for the row's subscription.
        // When no index comes back, the row stays on the page without quotes.
        lstrcpynA(szKey, sz, sizeof szKey);
        if (row >= 0 && SubscribeSymbol(szKey) > 0) SubscribeAlertRow(hWnd, row, sz, true);
    }
    InvalidateRect(t->hwnd, nullptr, FALSE);
}

void ApplyToAllAlertRows(HWND hWnd)
{
    tdWinTableRec* t = AlertsTableOf(hWnd);
    tdWtCellPos pos;
    if (!t || WtGetCellPos(t, WT_CELL_FOCUS, &pos) < 0 || pos.row < 0 || pos.col < 0) return;
    // The focus position tells where the cell is shown, while the column record and AlertColumnOf
    // need the column's index, hence the separate call.
    const int nCol = WtFocusColumnIndex(t);
    tdWtColumnRec* c = WtGetColumnRec(t, 0, nCol);
    const int nColumn = AlertColumnOf(t, nCol);
    // Columns without flag 0x200, and those that match no ALC_* column, can't be applied to all
    // rows.
    if (!c || !(c->flags & 0x200) || nColumn < 0) return;
    const int nFrom = WtGetRowAt(t, 0, pos.row);
    AlertTableRow src;
    if (!ReadAlertRow(t, nFrom, &src)) return;
    const size_t nOff = kOffsets[nColumn], nLen = c->dataLength;
    const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i) {
        int row = WtGetRowAt(t, 0, i);
        AlertTableRow r;
        if (row < 0 || row == nFrom || !ReadAlertRow(t, row, &r)) continue;
        // Copies the raw bytes of one field, located by its offset and the column's data length,
        // so text and number columns work alike and the other fields of the row are kept.
        memcpy(reinterpret_cast<char*>(&r) + nOff, reinterpret_cast<const char*>(&src) + nOff, nLen);
        WriteAlertRow(t, row, &r);
        uint8_t ab[ALC_COUNT] = {};
        WtGetRowCellColors(t, 0, row, ab, ALC_COUNT);
        // Only the mark of the copied column is cleared, as it belonged to the old value; marks on
        // the other columns stay.
        ab[nColumn] = 0;
        WtSetRowCellColors(t, 0, row, ab, ALC_COUNT);
    }
    // Every row now names another symbol than its subscription, and AlertQuoteTask would ignore
    // their quotes until they are subscribed again.
    if (nColumn == ALC_SYMBOL) ResubscribeAlertRows(hWnd);
    // Applying any status but "On" clears all marks in every row, including the source row, which
    // the loop above skipped.
    if (nColumn == ALC_STATUS && strcmp(src.szActivated, "On") != 0)
        for (int i = 0; i < n; ++i) {
            int row = WtGetRowAt(t, 0, i);
            if (row >= 0) ClearAlertMarks(t, row);
        }
    InvalidateRect(t->hwnd, nullptr, FALSE);
}

// 5071: after a formula was chosen, each row's Result from the empty quote slot; no test can
// fire there (each needs a last price above 0).
void RunAlertFormulas(HWND hWnd)
{
    tdWinTableRec* t = AlertsTableOf(hWnd);
    if (!t || !g_AlertsHost.pfnFormulaSelect || !g_AlertsHost.pfnFormulaSelect(hWnd)) return;
    const int n = WtGet(t, WT_ROW_COUNT, 0, nullptr);
    for (int i = 0; i < n; ++i) {
        int row = WtGetRowAt(t, 0, i);
        // Index 0 passes the task's subscription check. The formula still gets the row's own
        // symbol, because FormulaResult looks it up from the row's text and not from this index.
        if (row >= 0) RunTaskOnce(hWnd, row, 0);
    }
}
