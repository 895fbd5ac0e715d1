// The dynamic fundamental-data columns of a quote page: Dyn_Header1 to Dyn_Header3 (data-field
// numbers 1259 to 1261) show up to three fields of the fundamental master list, named by their
// headers; each row shows the field texts of its symbol once the symbol's data has arrived.
#include "quotes/QuotePage.h"
#include "quotes/QuotePageFundamentals.h"
#include "quotes/QuotePageRow.h"
#include "quotes/QuotePageRows.h"

#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "../RorUru64/src/WinTbl.h"
#include "feed/Feed.h"
#include "feed/Sis.h"

namespace {

// Keeps, for each page window, the chosen fundamental fields and the symbol each row asked data
// for, and moves both into the table's three dynamic columns. LoadDynHeaderSelection reads the
// choice back from the column headers, BuildSisFieldList gathers what can be chosen,
// ApplyDynHeaderSelection ties chosen captions to offered entries, and SetDynHeaderColumns writes
// headers, visibility and row flags. Row requests record the symbol under a pane and row key, and
// arriving data is matched against that record before cells are filled. The offered list is shared
// by all pages, and its builder does nothing unless the list was cleared first.
struct PageSis {
    std::vector<DataFieldSetupItem> chosen;       // at most 3 are used
    std::map<int, std::string> rowSymbols;  // row key -> the row's fundamental symbol
    bool bApplied = false;
};

std::map<HWND, PageSis> g_Pages;
std::map<std::string, DataFieldSetupItem> g_Offered; // by caption

tdWinTableRec* TableOf(HWND hTable) { return hTable ? WtFromWindow(hTable) : nullptr; }

bool IsChosen(const PageSis& s, const char* pszName)
{
    for (const DataFieldSetupItem& c : s.chosen)
        if (strcmp(c.szCaption, pszName) == 0) return true;
    return false;
}

// Packs pane and row into one int that RefreshDynHeaderRow splits again: pane 2, row 5 gives
// 131077. Rows must stay below 65536, or the key would name a row of the next pane.
int RowKey(int nPane, int nRow) { return nPane * 65536 + nRow; }

char* DynCell(QuotePageRow& r, int i) { return i == 0 ? r.szDyn_Header1 : i == 1 ? r.szDyn_Header2 : r.szDyn_Header3; }

} // namespace

int QuotePageChosenCount(HWND hPage)
{
    auto it = g_Pages.find(hPage);
    return it == g_Pages.end() ? 0 : (int)it->second.chosen.size();
}

// The pointer belongs to the stored string, so it holds only until the row's entry is replaced or
// forgotten or the page's state is cleared.
const char* QuotePageRowFundSymbol(HWND hPage, int nRowKey)
{
    auto it = g_Pages.find(hPage);
    if (it == g_Pages.end()) return nullptr;
    auto r = it->second.rowSymbols.find(nRowKey);
    return r == it->second.rowSymbols.end() ? nullptr : r->second.c_str();
}

void ForgetQuotePageRowFundSymbol(HWND hPage, int nPane, int nRow)
{
    auto it = g_Pages.find(hPage);
    if (it != g_Pages.end()) it->second.rowSymbols.erase(RowKey(nPane, nRow));
}

int OfferedSisFieldCount() { return (int)g_Offered.size(); }
// The result points into g_Offered and dies when that list is cleared, which loading a selection
// and arriving data both do. A null name is looked up as the empty caption.
const DataFieldSetupItem* FindOfferedSisField(const char* pszName)
{
    auto it = g_Offered.find(pszName ? pszName : "");
    return it == g_Offered.end() ? nullptr : &it->second;
}
void ClearOfferedSisFields() { g_Offered.clear(); }

void BuildSisFieldList(HWND hPage)
{
    // A filled list is kept as it is, so callers that want fresh entries clear g_Offered before
    // calling.
    if (!g_Offered.empty()) return;
    const PageSis* pState = nullptr;
    auto it = g_Pages.find(hPage);
    if (it != g_Pages.end()) pState = &it->second;
    int nSection = -1, nField = 0;
    for (int i = 0;; ++i) {
        const SisEntry* e = SisFieldAt(i);
        if (!e) break;
        if (e->nKind == SIS_KIND_HEADER) {
            ++nSection;
            nField = 0;
            continue;
        }
        // The number advances before the filter below, so skipped entries still use one up. It is
        // the position within the section, which FillDynHeaderCells can pass to SisFieldText;
        // counting only the offered fields would shift it.
        int nNumber = nField++;
        const char* pszText = SisShownName(e);
        // Labels without data are not offered, nor fields that say they have none.
        if (e->nKind == 0 || e->nKind == -1 || !pszText[0] || strcmp(pszText, "NoData") == 0) continue;
        DataFieldSetupItem c;
        memset(&c, 0, sizeof c);
        snprintf(c.szCaption, sizeof c.szCaption, "%.31s", pszText);
        // A field returning from the setup's visible list finds its place by this text.
        if (e->nKind != 1) snprintf(c.szMatchText, sizeof c.szMatchText, "%s", c.szCaption);
        c.nSection = nSection;
        c.dwCallerWord = nNumber;
        c.nFieldId = e->nFieldId;
        if (pState && IsChosen(*pState, c.szCaption)) c.dwFlags |= 2;
        if (e->nKind == 1) c.dwFlags |= 1;
        // emplace keeps the first entry when two fields share a caption, so a caption stands for
        // one field only.
        g_Offered.emplace(c.szCaption, c);
    }
}

void ApplyDynHeaderSelection(HWND hPage)
{
    PageSis& s = g_Pages[hPage];
    // Runs once per selection: whoever changes the chosen list must reset bApplied, or the new
    // captions are not looked up.
    if (s.bApplied) return;
    s.bApplied = true;
    std::vector<DataFieldSetupItem> next;
    for (const DataFieldSetupItem& c : s.chosen) {
        if (!c.szCaption[0]) continue;
        auto it = g_Offered.find(c.szCaption);
        // An offered entry brings the section, field id and number that a bare caption lacks. A
        // caption not on offer is kept, so the choice is not lost while the master list has no
        // such field.
        next.push_back(it != g_Offered.end() ? it->second : c);
        if (next.size() == 3) break;
    }
    s.chosen = next;
    HWND hTable = QuotePageTable(hPage);
    tdWinTableRec* t = TableOf(hTable);
    if (!t) return;
    int nPanes = WtGet(t, WT_PANE_COUNT, 0, nullptr);
    // Slots beyond the chosen fields get their default header back. With one field chosen, columns
    // 1260 and 1261 become "Dyn_Header2" and "Dyn_Header3", which LoadDynHeaderSelection reads as
    // unused.
    for (int i = (int)s.chosen.size(); i < 3; ++i) {
        int nCol = WtFindColumn(t, 1259 + i, 0);
        if (nCol < 0) continue;
        char szHeader[16];
        snprintf(szHeader, sizeof szHeader, "Dyn_Header%d", i + 1);
        for (int p = 0; p < nPanes; ++p) {
            QuotePaneScope current(t, p);
            WtSet(t, WT_COL_HEADER, nCol, reinterpret_cast<INT_PTR>(szHeader), 0);
        }
    }
}

void LoadDynHeaderSelection(HWND hPage, HWND hTable, int nMode)
{
    tdWinTableRec* t = TableOf(hTable);
    if (!t) return;
    // Cleared here so that BuildSisFieldList does not return early. The chosen captions must be
    // collected before that call, as it marks the chosen entries by comparing against them.
    g_Offered.clear();
    PageSis& s = g_Pages[hPage];
    s.chosen.clear();
    // Headers are read from pane 0 alone; SetDynHeaderColumns writes the same headers to every
    // pane.
    QuotePaneScope current(t, 0);
    int nColumns = WtGet(t, WT_COL_COUNT, 0, nullptr);
    for (int c = 0; c < nColumns; ++c) {
        int nId = WtGet(t, WT_COL_FIELDID, c, nullptr);
        if (nId < 1259 || nId > 1268) continue;
        char szDefault[16], szHeader[64];
        snprintf(szDefault, sizeof szDefault, "Dyn_Header%d", nId - 1258);
        if (WtGetColumnInfo(t, 0, c, 11, szHeader) < 0) continue;
        // A default or empty header marks a slot without a field: id 1260 with "Dyn_Header2" is
        // passed over.
        if (strcmp(szHeader, szDefault) == 0 || !szHeader[0]) continue;
        DataFieldSetupItem r;
        memset(&r, 0, sizeof r);
        snprintf(r.szCaption, sizeof r.szCaption, "%.31s", szHeader);
        s.chosen.push_back(r);
    }
    BuildSisFieldList(hPage);
    // Mode 1 binds the captions to the offered fields at once, mode 2 rewrites the columns without
    // requesting row data, and any other mode only loads the lists.
    if (nMode == 1) {
        s.bApplied = false;
        ApplyDynHeaderSelection(hPage);
    } else if (nMode == 2) {
        SetDynHeaderColumns(hPage, hTable, false);
    }
}

void SetDynHeaderColumns(HWND hPage, HWND hTable, bool bApply)
{
    tdWinTableRec* t = TableOf(hTable);
    if (!t) return;
    PageSis& s = g_Pages[hPage];
    int nChosen = (int)s.chosen.size();
    if (nChosen > 3) nChosen = 3;
    int nPanes = WtGet(t, WT_PANE_COUNT, 0, nullptr);
    for (int p = 0; p < nPanes; ++p) {
        QuotePaneScope current(t, p);
        for (int i = 0; i < 3; ++i) {
            int nCol = WtFindColumn(t, 1259 + i, 0);
            if (nCol < 0) continue;
            char szHeader[32];
            if (i < nChosen) {
                snprintf(szHeader, sizeof szHeader, "%s", s.chosen[i].szCaption);
                WtSet(t, WT_COL_CLEARFLAGS, nCol, WT_CF_HIDDEN, 0);
            } else {
                snprintf(szHeader, sizeof szHeader, "Dyn_Header%d", i + 1);
                WtSet(t, WT_COL_SETFLAGS, nCol, WT_CF_HIDDEN, 0);
            }
            WtSet(t, WT_COL_HEADER, nCol, reinterpret_cast<INT_PTR>(szHeader), 0);
        }
        int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        QuotePageRow row;
        for (int r = 0; r < nRows; ++r) {
            if (WtReadRow(t, p, r, &row) < 0) continue;
            // Blanks the cells of slots that no longer have a field, so no old text is left in the
            // hidden columns.
            for (int i = nChosen; i < 3; ++i) memset(DynCell(row, i), 0, 32);
            if (nChosen > 0) row.iFQStatus |= FQS_FIELDS_CHOSEN;
            else row.iFQStatus &= ~FQS_FIELDS_CHOSEN;
            WtWriteRow(t, p, r, &row);
        }
    }
    // The fields are bound before the refresh, because the refresh finds each text by section and
    // number. A selection already applied goes straight to the refresh.
    if (bApply) {
        ApplyDynHeaderSelection(hPage);
        RefreshAllDynHeaderRows(hPage);
    }
    InvalidateRect(hTable, nullptr, FALSE);
}

// The chosen fields' texts into a row's empty (or no-data) dynamic cells, when the row's
// fundamental symbol is the one whose data arrived. True when a cell changed.
static bool FillDynHeaderCells(const PageSis& s, QuotePageRow& row, const char* pszRowSymbol, const char* pszKey)
{
    // Data for another symbol is ignored, as when a row has changed its symbol since the request.
    if (!pszRowSymbol || !pszKey || strcmp(pszRowSymbol, pszKey) != 0) return false;
    bool bChanged = false;
    for (int i = 0; i < 3 && i < (int)s.chosen.size(); ++i) {
        char* pCell = DynCell(row, i);
        if (pCell[0] && strcmp(pCell, SisNoDataText) != 0) continue;
        const DataFieldSetupItem& c = s.chosen[i];
        // The field id is looked up first, and the stored number serves when there is no id or the
        // section does not have it.
        int nField = c.nFieldId ? FindSisFieldInSection(c.nSection, c.nFieldId) : (int)c.dwCallerWord;
        if (nField < 0) nField = (int)c.dwCallerWord;
        const char* pszText = SisFieldText(pszKey, c.nSection, nField);
        if (!pszText || !pszText[0]) continue;
        char sz[32];
        // Cut to 31 characters before the comparison, so a long text already stored in its cut
        // form does not count as a change and the row is not written again.
        snprintf(sz, sizeof sz, "%.31s", pszText);
        if (strcmp(sz, pCell) == 0) continue;
        strcpy(pCell, sz);
        bChanged = true;
    }
    return bChanged;
}

void RefreshDynHeaderRow(HWND hPage, int nRowKey, const char* pszSymbol)
{
    auto it = g_Pages.find(hPage);
    tdWinTableRec* t = TableOf(QuotePageTable(hPage));
    if (it == g_Pages.end() || !t || !pszSymbol) return;
    int nPane = nRowKey / 65536, nRow = nRowKey % 65536;
    auto r = it->second.rowSymbols.find(nRowKey);
    // A row that has no recorded symbol is left alone; the table is written only when a cell
    // really changed.
    if (r == it->second.rowSymbols.end()) return;
    QuotePageRow row;
    if (WtReadRow(t, nPane, nRow, &row) < 0) return;
    if (FillDynHeaderCells(it->second, row, r->second.c_str(), pszSymbol)) WtWriteRow(t, nPane, nRow, &row);
}

void RefreshAllDynHeaderRows(HWND hPage)
{
    tdWinTableRec* t = TableOf(QuotePageTable(hPage));
    if (!t) return;
    PageSis& s = g_Pages[hPage];
    int nPanes = WtGet(t, WT_PANE_COUNT, 0, nullptr);
    for (int p = 0; p < nPanes; ++p) {
        QuotePaneScope current(t, p);
        int nRows = WtGet(t, WT_ROW_COUNT, 0, nullptr);
        QuotePageRow row;
        for (int r = 0; r < nRows; ++r) {
            if (WtReadRow(t, p, r, &row) < 0 || !row.Symbol[0]) continue;
            row.Symbol[sizeof row.Symbol - 1] = 0;
            std::string symbol = row.Symbol;
            int nIndex = LookupSymbolIndex(row.Symbol, 0);
            // The alternative fundamental symbol replaces the row's own one when there is one.
            // strnlen bounds the read in case the field has no closing zero.
            if (nIndex > 0 && IsSymbolIndex(nIndex) && QBuf[nIndex].szAltFundSymbol[0])
                symbol.assign(QBuf[nIndex].szAltFundSymbol, strnlen(QBuf[nIndex].szAltFundSymbol, QBUF_ALT_FUND_CHARS - 1));
            s.rowSymbols[RowKey(p, r)] = symbol;
            RequestSisSymbol(symbol.c_str());
            RequestSisData(0, symbol.c_str());
            // The same symbol is passed twice, so the match holds and data already at hand shows
            // at once; otherwise the row waits for the data message.
            if (FillDynHeaderCells(s, row, symbol.c_str(), symbol.c_str())) WtWriteRow(t, p, r, &row);
        }
    }
}

void RequestRowSisData(HWND hPage, const char* pszSymbol, int nPane, int nRow, int)
{
    if (!pszSymbol || !pszSymbol[0]) return;
    int nKey = RowKey(nPane, nRow);
    // Recorded before the request, since OnQuotePageSisData refreshes a single row only when its
    // key has a symbol here.
    g_Pages[hPage].rowSymbols[nKey] = pszSymbol;
    SubscribeSisData(reinterpret_cast<intptr_t>(hPage), -1, SIS_EV_DATA, pszSymbol, nullptr, nKey);
    RequestSisData(0, pszSymbol);
}

void RequestRowSisFields(HWND hPage, HWND hTable, int nPane, int nRow, int nIndex)
{
    tdWinTableRec* t = TableOf(hTable);
    if (!t || !hPage) return;
    QuotePageRow row;
    // The flag in the row itself keeps repeated calls from asking again.
    if (WtReadRow(t, nPane, nRow, &row) < 0 || (row.iFQStatus & FQS_REQUESTED)) return;
    row.Symbol[sizeof row.Symbol - 1] = 0;
    std::string symbol = row.Symbol;
    row.iFQStatus |= FQS_REQUESTED;
    if (nIndex > 0 && IsSymbolIndex(nIndex)) {
        const char* pszAlt = QBuf[nIndex].szAltFundSymbol;
        std::string alt(pszAlt, strnlen(pszAlt, QBUF_ALT_FUND_CHARS - 1));
        if (!alt.empty() && alt != symbol) {
            symbol = alt;
            row.iFQStatus |= FQS_ALTERNATIVE;
        }
    }
    // Written before the request goes out, so this copy of the row cannot later overwrite cells
    // that the arriving data has filled.
    WtWriteRow(t, nPane, nRow, &row);
    RequestRowSisData(hPage, symbol.c_str(), nPane, nRow, nIndex);
}

void OnQuotePageSisData(HWND hPage, WPARAM wParam, LPARAM lParam)
{
    g_Offered.clear();
    BuildSisFieldList(hPage);
    if (QuotePageChosenCount(hPage) == 0) return;
    const char* pszSymbol = reinterpret_cast<const char*>(lParam);
    int nKey = (int)wParam;
    // A negative key, a missing symbol or a row with no recorded symbol leads to a refresh of the
    // whole page instead of one row.
    if (nKey >= 0 && pszSymbol && QuotePageRowFundSymbol(hPage, nKey)) RefreshDynHeaderRow(hPage, nKey, pszSymbol);
    else RefreshAllDynHeaderRows(hPage);
}

// Returns true for the messages it takes, including UM_SIS_FIELDS, which needs no work here; false
// leaves the message to the caller.
bool HandleQuotePageSisMessage(HWND hPage, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case UM_SIS_DATA: OnQuotePageSisData(hPage, wParam, lParam); return true;
    case UM_SIS_LIST: case UM_SIS_SENT: case UM_SIS_REQUESTED:
        LoadDynHeaderSelection(hPage, QuotePageTable(hPage), 0);
        return true;
    case UM_SIS_SAVED: case UM_SIS_CLOSED: ClearQuotePageSisState(hPage); return true;
    case UM_SIS_FIELDS: return true;
    default: return false;
    }
}

// Drops the page's choice and row symbols together with its subscription. A later call that
// indexes g_Pages starts again with an empty state.
void ClearQuotePageSisState(HWND hPage)
{
    g_Pages.erase(hPage);
    UnsubscribeSisData(reinterpret_cast<intptr_t>(hPage));
}

void SetQuotePageChosenFields(HWND hPage, const char* const* ppszNames, int nCount)
{
    PageSis& s = g_Pages[hPage];
    s.chosen.clear();
    for (int i = 0; i < nCount && i < 3; ++i) {
        DataFieldSetupItem c;
        memset(&c, 0, sizeof c);
        auto it = g_Offered.find(ppszNames[i]);
        if (it != g_Offered.end()) c = it->second;
        else snprintf(c.szCaption, sizeof c.szCaption, "%.31s", ppszNames[i]);
        s.chosen.push_back(c);
    }
    s.bApplied = false;
}

// The chosen list the setup dialog works on while it is open, for its Apply button.
static DataFieldList* g_pSetupChosen = nullptr;
// The page that opened the dialog, so that an Apply for a different page does not pick up this
// dialog's list.
static HWND g_hSetupPage = nullptr;

// Takes at most three fields and clears bApplied, so the next apply looks the captions up again.
static void TakeChosenFields(HWND hPage, const DataFieldList& chosen)
{
    PageSis& s = g_Pages[hPage];
    s.chosen.assign(chosen.begin(), chosen.begin() + (chosen.size() < 3 ? chosen.size() : 3));
    for (DataFieldSetupItem& c : s.chosen) c.dwFlags |= kDataFieldShown;
    s.bApplied = false;
}

void ShowFundamentalSetup(HWND hPage)
{
    HWND hTable = QuotePageTable(hPage);
    if (g_pSetupChosen) return;  // one setup dialog at a time
    // The chosen fields are re-read from the columns, which rebuilds the offered list.
    ClearOfferedSisFields();
    LoadDynHeaderSelection(hPage, hTable, 1);
    // The dialog works on copies, so the page's own choice stays unchanged until TakeChosenFields
    // runs.
    DataFieldList chosen(g_Pages[hPage].chosen);
    DataFieldList offered;
    for (const auto& kv : g_Offered) offered.push_back(kv.second);
    DWORD dwOptions = DFS_RESTORE | DFS_LIMITED;
    // Points at a local list, so it must be null again before this function returns. While set, it
    // also blocks a second dialog and gives ApplyFundamentalSetup the list being edited.
    g_pSetupChosen = &chosen;
    g_hSetupPage = hPage;
    int n = ShowDataFieldSetup(hPage, &chosen, &offered, "Fundamental Setup", &dwOptions, 3);
    g_pSetupChosen = nullptr;
    g_hSetupPage = nullptr;
    // The page may have been destroyed while the dialog was open, and using its handle below would
    // create new state for a dead window. With any result but 1 the edited list is dropped, though
    // choices already taken by Apply remain.
    if (n != 1 || !IsWindow(hPage)) return;
    TakeChosenFields(hPage, chosen);
    SetDynHeaderColumns(hPage, hTable, true);
}

void ApplyFundamentalSetup(HWND hPage)
{
    // With the dialog open for this page, its current list becomes the page's choice first;
    // otherwise the existing choice is written to the columns again.
    if (g_pSetupChosen && g_hSetupPage == hPage) TakeChosenFields(hPage, *g_pSetupChosen);
    SetDynHeaderColumns(hPage, QuotePageTable(hPage), true);
}
