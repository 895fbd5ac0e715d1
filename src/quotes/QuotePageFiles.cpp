// Quote page files: a page saved as its table's settings text with its own "[Condensed Quote]"
// section (NAME.QPA, NAME.QDA) and its chart file (NAME.QPC, NAME.QDC); loaded from them, from
// the kind's default settings file when the page has none, or from a fixed-record page file of
// an earlier version; rows imported from other pages and from portfolio page files.
#include "quotes/QuotePage.h"
#include "quotes/QuotePageFiles.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "charts/ChartRecords.h"
#include "charts/ChartWindow.h"
#include "monitor/AccountMonitor.h"
#include "toolkit/GwTable.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "toolkit/ViewSupport.h"
#include "viewkit.h"

namespace {

// Moves a quote page between its window, its files and the shared chart defaults in
// g_ChartDefaults. A save writes the table settings and page section to one file and the
// parameters with the chart state to a second. A load takes one of three paths by the result of
// WtLoadSettings, then runs common steps for colours, chart pane, subscription and title. Chart
// state passes through g_ChartDefaults both ways, so the defaults must be filled before the pane
// copies them. The imports collect symbols or rows from another page or a portfolio file and add
// them to a table or list box.
const int kSymbolFieldId = 16052;
const int kCurrentVolFieldId = 16088;
const int kSharesFieldId = 1099;
const int kDefaultTableOptions = 0x10C4;   // column labels, both grid lines, focus rectangle
// Differs from kDefaultTableOptions only in 0x1000, the focus rectangle.
const int kFixedCondensedOptions = 0xC4;   // column labels, both grid lines
const int kFixedRowColour = 3;
const int kImportListBox = 6845;
const int kTickerSetupMode = 300;
const UINT kSaveStateMessage = 5096;        // a view saves its files

// True means the file could be opened, so an empty file gives true with an empty string. Callers
// must check the size or content themselves, as LoadQuotePage does for the chart file.
bool ReadWhole(const char* pszFile, std::string* pOut) {
    pOut->clear();
    FILE* f = fopen(pszFile, "rb");
    if (!f) return false;
    char buf[8192];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) pOut->append(buf, n);
    fclose(f);
    return true;
}

// Without a host callback this counts as no layout restore.
bool Restoring() { return g_Host.pfnRestoringLayout && g_Host.pfnRestoringLayout(); }

// The chart pane's records when the pane is a chart of its own (null otherwise: the shared
// chart defaults alone carry the chart state).
ChartWindow* ChartPaneOf(HWND hPage) {
    HWND hChart = GetDlgItem(hPage, IDC_QP_CHART);
    return hChart ? ChartWindowOf(hChart) : nullptr;
}

// The header in use may lie outside g_ChartDefaults, so code that reads or writes the shared
// header goes through here and not straight to fileHeader.
ChartHeader* SharedHeader() {
    ChartHeader* p = ChartDefaultHeader();
    return p ? p : &g_ChartDefaults.fileHeader;
}

// Counts up to 128 windows, and gives 0 without a host callback. LoadQuotePage treats 0 and 1
// alike, as no other page of the kind being open.
int OpenPagesOfKind(int nKind) {
    HWND ah[128];
    return g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, nKind, 128) : 0;
}

// Bold and italic count only when the stored value is exactly 1. A block with an empty face name
// leaves the table's font as it was.
void SetFontFromBlock(tdWinTableRec* t, const tdViewParamsRec* p) {
    LOGFONTA lf{};
    lf.lfHeight = p->nFontHeight;
    lf.lfWeight = p->nBold == 1 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = p->nItalic == 1;
    lstrcpynA(lf.lfFaceName, p->szFace, sizeof p->szFace);
    if (lf.lfFaceName[0]) WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
}

// The table's font becomes the default font of the kind (face name and height).
void TableFontToDefaults(tdWinTableRec* t, int nKind) {
    LOGFONTA lf{};
    if (WtGet(t, WT_TBL_LOGFONT, 0, &lf) < 0) return;
    tdViewParamsRec* def = QuotePageDefaultBlock(nKind, false);
    if (!def) return;
    def->nFontHeight = lf.lfHeight;
    lstrcpynA(def->szFace, lf.lfFaceName, sizeof def->szFace);
}

// An empty symbol still gives a row, coloured but with a blank cell; the fixed-record pages rely
// on this for their filler rows.
void AddSymbolRow(tdWinTableRec* t, int nPane, const std::string& sym, int nColour) {
    tdWtPaneRec* p = WtGetPane(t, nPane);
    if (!p) return;
    // A zeroed record one byte longer than the row, so the new row starts with no leftover field
    // values.
    std::vector<uint8_t> buf(static_cast<size_t>(p->rowLength) + 1, 0);
    int nCol = WtFindColumn(t, kSymbolFieldId, 0);
    int nRow = WtAddRow(t, nPane, buf.data(), WT_POS_END);
    if (nRow < 0) return;
    if (nCol >= 0 && !sym.empty()) WtSetCellValue(t, nPane, nRow, nCol, sym.c_str(), static_cast<int>(sym.size()));
    // WT_ROW_COLOR and WT_ROW_STATE take a row number but no pane, so the pane is made current for
    // them and the earlier one is put back afterwards.
    int nOld = WtGet(t, WT_PANE_CURRENT, 0, nullptr);
    WtSet(t, WT_PANE_CURRENT, nPane, 0, 0);
    WtSet(t, WT_ROW_COLOR, nRow, nColour, 0);
    WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    if (nOld >= 0) WtSet(t, WT_PANE_CURRENT, nOld, 0, 0);
}

// The fixed-record rows: row i to pane i mod 4 (of the panes the table has).
void AddFixedRows(tdWinTableRec* t, const std::vector<std::string>& rows) {
    int nPanes = WtGet(t, WT_PANE_COUNT, 0, nullptr);
    if (nPanes < 1) nPanes = 1;
    // With four or more panes row 6 goes to pane 2; with two panes it goes to pane 0, as 6 mod 2
    // is 0. At least one pane is assumed, which keeps the modulus above zero.
    int nSpread = nPanes < 4 ? nPanes : 4;
    for (size_t i = 0; i < rows.size(); ++i) AddSymbolRow(t, static_cast<int>(i % nSpread), rows[i], kFixedRowColour);
}

// White text on black: an entry an earlier version never set.
bool WhiteOnBlack(const tdViewParamsRec* p, int e) { return p->aText[e] == RGB(255, 255, 255) && p->aBack[e] == 0; }

// Entries 9 and 11 borrow the pair of entry 1, and entries 10 and 12 that of entry 2. The first
// repair hangs on the flag from the file. The second needs both 11 and 12 to be white on black, so
// a page where only one of them has those colours keeps it.
void MendEarlyColours(tdViewParamsRec* p, bool bFirstWordZero) {
    if (bFirstWordZero) {
        p->aText[9] = p->aText[1];
        p->aBack[9] = p->aBack[1];
        p->aText[10] = p->aText[2];
        p->aBack[10] = p->aBack[2];
    }
    if (WhiteOnBlack(p, 11) && WhiteOnBlack(p, 12)) {
        p->aText[11] = p->aText[1];
        p->aBack[11] = p->aBack[1];
        p->aText[12] = p->aText[2];
        p->aBack[12] = p->aBack[2];
    }
}

// A fixed-record page file (NAME.qda, NAME.qpa) into the page: 0 read, -1 without a table.
int LoadFixedRecordPage(HWND hPage, tdWinTableRec* t, const char* pszName, int nKind) {
    tdViewParamsRec* par = QuotePageParams(hPage);
    if (!t || !par) return -1;
    // Options and an empty table come first, since this format brings its own rows and the attempt
    // to read the file as settings text has already failed.
    WtSet(t, WT_TBL_SETOPTIONS, 0, nKind == 1 ? kDefaultTableOptions : kFixedCondensedOptions, 0);
    WtClearRows(t, 0);
    char szFile[64];
    snprintf(szFile, sizeof szFile, "%s%s", pszName, nKind == 1 ? ".qpa" : ".qda");
    tdViewParamsRec* builtIn = QuotePageDefaultBlock(nKind, true);
    std::string bytes;
    // A page that cannot be read still succeeds: an empty file is created under its name, the
    // built-in parameters are taken and kFixedRecordMinRows filler rows are added. Kind 1 fills
    // them with four spaces, the other kind with an empty symbol.
    if (!ReadWhole(szFile, &bytes)) {
        if (FILE* f = fopen(szFile, "wb")) fclose(f);
        if (builtIn) *par = *builtIn;
        AddFixedRows(t, std::vector<std::string>(kFixedRecordMinRows, nKind == 1 ? "    " : ""));
        return 0;
    }
    FixedRecordPage page;
    ParseFixedRecordPage(bytes.data(), bytes.size(), nKind, &page);
    // A bad block ends like a missing file, with built-in parameters and filler rows, and also
    // returns 0. The caller cannot tell the cases apart by the result; the message box is the only
    // sign.
    if (!page.bBlockOk) {
        // The rows go in first: the table is not left empty while the box is up.
        if (builtIn) *par = *builtIn;
        AddFixedRows(t, std::vector<std::string>(kFixedRecordMinRows, nKind == 1 ? "    " : ""));
        ShowMessageBox(hPage, "Corrupt or Incompatible Detailed Quote Page", "Data Error", MB_ICONERROR | MB_TASKMODAL);
        return 0;
    }
    *par = page.params;
    MendEarlyColours(par, page.bFirstWordZero);
    // Only kind 1 takes chart state from this format. State of the wrong size clears the shared
    // slots, overlays and names, so those of the page shown before do not carry over.
    if (nKind == 1) {
        if (!TakeChartStateBytes(page.chartState.data(), page.chartState.size())) ClearSharedChartState();
    }
    AddFixedRows(t, page.rows);
    return 0;
}

// The colour file of the kind: its colours win only when its stamp is newer than the page's.
void TakeNewerColourFile(HWND hPage, tdViewParamsRec* par, int nKind) {
    // Reading with 0x8 puts the file's stamp into par, over the page's own, which is why the own
    // stamp is kept aside first. With own 500 and file 700 the colours are read with 0x4 and 700
    // stays; with 500 and 500, or an older file, the page keeps its colours and gets its 500 back.
    // The comparison is unsigned, so stamps with the top bit set still rank as the later ones.
    const char* pszFile = QuotePageColorFile(nKind);
    if (!IsExistingFile(pszFile)) return;
    const uint32_t uOwn = static_cast<uint32_t>(par->nColorStamp);
    ReadQuotePageSettings(hPage, pszFile, 0x8);
    const uint32_t uFile = static_cast<uint32_t>(par->nColorStamp);
    if (uFile > uOwn) ReadQuotePageSettings(hPage, pszFile, 0x4);
    else par->nColorStamp = static_cast<int32_t>(uOwn);
}

// A colour pair whose text and background are equal shows nothing: it takes the kind's built-in
// pair, or the quote colour table's when that one is equal too.
void FixPairs(tdViewParamsRec* par, int nKind) {
    tdViewParamsRec* builtIn = QuotePageDefaultBlock(nKind, true);
    int n = 0;
    const QuoteColorEntry* e = GetQuoteColorTable(&n);
    // Entries whose two colours differ are left alone, so a user's own choice survives. The quote
    // colour table may have fewer entries than the block, hence the check of j against n.
    for (int j = 0; j < kQuoteColorEntries; ++j) {
        if (par->aText[j] != par->aBack[j]) continue;
        if (builtIn && builtIn->aText[j] != builtIn->aBack[j]) {
            par->aText[j] = builtIn->aText[j];
            par->aBack[j] = builtIn->aBack[j];
        } else if (e && j < n) {
            par->aText[j] = e[j].crText;
            par->aBack[j] = e[j].crBack;
        }
    }
}

// The chart pane takes the shared defaults' header (keeping its pen block), slots and overlays.
void ChartPaneFromDefaults(HWND hPage) {
    HWND hChart = GetDlgItem(hPage, IDC_QP_CHART);
    if (ChartWindow* w = ChartPaneOf(hPage)) {
        // The pen block reference belongs to this chart window, not to the page being loaded.
        // Copying the whole header would overwrite it, so it is saved and put back.
        uint32_t uPen = w->rec.header.uPenBlockRef;
        w->rec.header = *SharedHeader();
        w->rec.header.uPenBlockRef = uPen;
        memcpy(w->rec.slots, g_ChartDefaults.slots, sizeof w->rec.slots);
        memcpy(w->rec.overlays, g_ChartDefaults.overlays, sizeof w->rec.overlays);
        w->rec.names = g_ChartDefaults.names;
    }
    // The caches are dropped and the embedded chart is initialised only after the records are in
    // place, so it starts from the new state.
    ResetChartCaches();
    if (hChart) InitEmbeddedChart(hChart);
}

void SetFirstRowChartSymbol(HWND hPage, tdWinTableRec* t) {
    char sz[64] = "";
    // Pane 0, row 0 decides the chart's symbol, cut to 29 characters. An empty row gives a single
    // space, so the chart window never gets an empty text from here.
    QuotePageRowSymbol(t, 0, 0, sz, 30);
    sz[29] = 0;
    if (!sz[0]) strcpy(sz, " ");
    SetWindowTextA(GetDlgItem(hPage, IDC_QP_CHART), sz);
}

} // namespace

// Both hooks fill pszOut with the chosen name. A null hook is treated like a cancelled choice, and
// the import returns 0 without a message.
bool (*g_pfnChooseImportPage)(HWND hOwner, int nKind, char* pszOut, int cchOut) = nullptr;
bool (*g_pfnChooseImportPortfolio)(HWND hOwner, char* pszOut, int cchOut) = nullptr;

// ---- the chart file ----

void ClearSharedChartState() {
    // The shared header is not touched here: after a clear it still holds its former values, and
    // the pane will copy them.
    memset(g_ChartDefaults.slots, 0, sizeof g_ChartDefaults.slots);
    memset(g_ChartDefaults.overlays, 0, sizeof g_ChartDefaults.overlays);
    memset(g_ChartDefaults.reserved, 0, sizeof g_ChartDefaults.reserved);
    memset(&g_ChartDefaults.names, 0, sizeof g_ChartDefaults.names);
}

// The bytes are a chart file without its leading 792-byte parameter block, or the same state from
// a fixed-record page. Any other length is refused before anything is changed.
bool TakeChartStateBytes(const void* pBytes, size_t cb) {
    if (!pBytes || cb != static_cast<size_t>(kChartStateBytes)) return false;
    const BYTE* p = static_cast<const BYTE*>(pBytes);
    // While the slots are read-only the header and study slots keep their values, yet overlays,
    // reserved records and names are still taken and the result is true.
    if (!g_ChartDefaults.bSlotsReadOnly) {
        memcpy(SharedHeader(), p, sizeof(ChartHeader));
        memcpy(g_ChartDefaults.slots, p + 372, 70 * sizeof(ChartStudySlot));
    }
    // The constants are offsets in the whole chart file, while p starts 792 bytes into it, so 792
    // is subtracted. The header is at 0 and the slots at 372 here, which is 792 and 1164 in the
    // file.
    memcpy(g_ChartDefaults.overlays, p + (kChartFileOverlaysAt - 792), sizeof g_ChartDefaults.overlays);
    memcpy(g_ChartDefaults.reserved, p + (kChartFileReservedAt - 792), kChartReservedRecords * sizeof(ChartReservedRecord));
    // A reference value read from a file means nothing in this process; WriteQuoteChartFile also
    // stores it as 0.
    for (int i = 0; i < kChartReservedRecords; ++i) g_ChartDefaults.reserved[i].uRef = 0;
    memcpy(&g_ChartDefaults.names, p + (kChartFileNamesAt - 792), sizeof g_ChartDefaults.names);
    return true;
}

// Gathers the pane's state in the shared defaults first and writes from there. A page without a
// chart of its own therefore saves the shared defaults as they stand. Returns 0 once the file is
// replaced, otherwise -1.
int WriteQuoteChartFile(HWND hPage, const char* pszFile, const tdViewParamsRec& params) {
    ChartHeader* pHeader = SharedHeader();
    if (ChartWindow* w = ChartPaneOf(hPage)) {
        memcpy(g_ChartDefaults.slots, w->rec.slots, sizeof w->rec.slots);
        memcpy(g_ChartDefaults.overlays, w->rec.overlays, sizeof w->rec.overlays);
        *pHeader = w->rec.header;
        // Only overlays in use hand over their symbol, cut to 19 characters.
        for (int i = 0; i < kChartOverlays; ++i)
            if (w->rec.overlays[i].nInUse) lstrcpynA(g_ChartDefaults.names.aszNames[i], w->aszOverlaySymbols[i], 20);
    }
    std::string out;
    out.reserve(kChartFileBytes);
    // The order of these blocks is the file format: parameters, header, 70 slots, overlays,
    // reserved records, names. TakeChartStateBytes reads by fixed offsets and LoadQuotePage
    // accepts only exactly kChartFileBytes, so a change in any record's size makes existing chart
    // files unreadable.
    out.append(reinterpret_cast<const char*>(&params), sizeof params);
    out.append(reinterpret_cast<const char*>(pHeader), sizeof(ChartHeader));
    out.append(reinterpret_cast<const char*>(g_ChartDefaults.slots), 70 * sizeof(ChartStudySlot));
    out.append(reinterpret_cast<const char*>(g_ChartDefaults.overlays), sizeof g_ChartDefaults.overlays);
    for (int i = 0; i < kChartReservedRecords; ++i) {
        ChartReservedRecord r = g_ChartDefaults.reserved[i];
        r.uRef = 0;
        out.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    out.append(reinterpret_cast<const char*>(&g_ChartDefaults.names), sizeof g_ChartDefaults.names);
    int nResult = -1;
    std::string temp = std::string(pszFile) + ".tmp";
    if (FILE* f = fopen(temp.c_str(), "wb")) {
        bool ok = fwrite(out.data(), 1, out.size(), f) == out.size();
        // The close is part of the test because buffered data may fail to reach the disk only
        // then. It stands on the left of the && so that the file is closed even after a short
        // write.
        ok = fclose(f) == 0 && ok;
        if (ok && MoveFileExA(temp.c_str(), pszFile, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) nResult = 0;
        else DeleteFileA(temp.c_str());
    }
    // The overlay names and in-use words are the next chart's to set.
    for (int i = 0; i < kChartOverlays; ++i) {
        memset(g_ChartDefaults.names.aszNames[i], 0, sizeof g_ChartDefaults.names.aszNames[i]);
        g_ChartDefaults.overlays[i].nInUse = 0;
    }
    return nResult;
}

// ---- saving and loading ----

void QuotePageFileName(char* pszOut, size_t cb, const char* pszName, int nKind) {
    // A null name counts as empty and gives just the extension, four characters, which
    // SaveQuotePage recognises by its length.
    snprintf(pszOut, cb, "%s%s", pszName ? pszName : "", nKind == 1 ? ".QPA" : ".QDA");
}

// Returns -1 if either file fails. The page file is replaced before the chart file is written, so
// -1 can also mean a new page file beside the former chart file.
int SaveQuotePage(HWND hPage, bool bWithWindowKeys) {
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    tdViewParamsRec* par = QuotePageParams(hPage);
    tdWinTableRec* t = WtFromWindow(QuotePageTable(hPage));
    int nKind = QuotePageKind(hPage);
    if (!s || !par || !t || nKind < 0) return -1;
    char szName[sizeof s->szName + 1];
    lstrcpynA(szName, s->szName, sizeof szName);
    char szPage[64], szChart[64];
    QuotePageFileName(szPage, sizeof szPage, szName, nKind);
    // Four characters of extension plus at least one of name: a page without a name is not saved.
    if (strlen(szPage) < 5) return -1;
    snprintf(szChart, sizeof szChart, "%s%s", szName, nKind == 1 ? ".QPC" : ".QDC");
    // The table's settings and the page's section go to a temporary file that then replaces
    // the page file, so a failed save leaves the page as it was.
    std::string temp = std::string(szPage) + ".new";
    // A leftover from an earlier save is removed, so none of its sections can end up in this page.
    DeleteFileA(temp.c_str());
    // The table creates the file and the page then adds its section to it, so these two calls keep
    // this order.
    if (WtSaveSettings(t, temp.c_str(), 7) != 0) return -1;
    WriteQuotePageSettings(hPage, temp.c_str(), bWithWindowKeys);
    if (!MoveFileExA(temp.c_str(), szPage, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temp.c_str());
        return -1;
    }
    return WriteQuoteChartFile(hPage, szChart, *par);
}

// bSwitching means another page is shown in a window already open; otherwise it is the window's
// first load. Only a first load may restore window state, and only a switch updates the tabs and
// the toolbar font. The result is -1 when the window has no table or page data, and 0 otherwise,
// even if defaults had to stand in for the page's files.
int LoadQuotePage(HWND hPage, bool bSwitching) {
    HWND hTable = QuotePageTable(hPage);
    tdWinTableRec* t = WtFromWindow(hTable);
    tdViewSettingsRec* s = QuotePageSettings(hPage);
    tdViewParamsRec* par = QuotePageParams(hPage);
    int nKind = QuotePageKind(hPage);
    if (!t || !s || !par || nKind < 0) return -1;
    const bool bFirst = !bSwitching;
    const bool bRestoreWindow = Restoring() || (g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hPage));
    const bool bLayoutRestore = Restoring();
    WtSetColumnDecimals(t, kCurrentVolFieldId, 0);
    char szName[sizeof s->szName + 1];
    lstrcpynA(szName, s->szName, sizeof szName);
    char szPage[64];
    QuotePageFileName(szPage, sizeof szPage, szName, nKind);
    const char* pszDefault = QuotePageDefaultFile(nKind);
    WtClearRows(t, 0);
    // Three cases follow from nRead: 0 is a settings text page, -29 is no page file, and any other
    // value is a file that exists but is not settings text, which is then tried as a fixed-record
    // page.
    int nRead = IsExistingFile(szPage) ? WtLoadSettings(t, szPage, 7) : -29;
    if (nRead == 0) {
        char szChart[64];
        snprintf(szChart, sizeof szChart, "%s%s", szName, nKind == 1 ? ".QPC" : ".QDC");
        TableFontToDefaults(t, nKind);
        ResetChartCaches();
        std::string chart;
        // Only a file of the exact size is used, and its first 792 bytes are skipped because the
        // parameters come from the page's section. A chart file that is missing or of another size
        // clears the shared state, and one of the wrong size is deleted.
        if (ReadWhole(szChart, &chart) && chart.size() == static_cast<size_t>(kChartFileBytes)) {
            TakeChartStateBytes(chart.data() + 792, chart.size() - 792);
        } else {
            ClearSharedChartState();
            DeleteFileA(szChart);
        }
        ResetChartCaches();
        TakeColorsFromTable(hPage);
        // Zero is the lowest stamp in the unsigned comparison made later by TakeNewerColourFile.
        // The read with 0x9 includes 0x8, the stamp, but not 0x4, the colours, which have just
        // been taken from the table.
        par->nColorStamp = 0;
        ReadQuotePageSettings(hPage, szPage, 0x9);
        // The two masks differ in 0x2000, the tab list. It is asked for here only when no other
        // page of the kind is open.
        if (bFirst && bRestoreWindow) ReadQuotePageSettings(hPage, szPage, OpenPagesOfKind(nKind) <= 1 ? 0x3912 : 0x1912);
        // A tab switch keeps the window's tabs: the page's own list is a first load's.
        if (!bLayoutRestore) ReadQuotePageSettings(hPage, szPage, bFirst ? 0x2020 : 0x20);
        else if (bFirst) ReadQuotePageSettings(hPage, pszDefault, 0x20);
    } else {
        if (nRead == -29) {
            int nDefault = IsExistingFile(pszDefault) ? WtLoadSettings(t, pszDefault, 3) : -29;
            // A page without a file gets a fresh stamp, so an older colour file does not override
            // it. The later read with 0x21 leaves out 0x8 and so keeps this stamp.
            par->nColorStamp = static_cast<int32_t>(MakeColorTimeStamp());
            TakeColorsFromTable(hPage);
            // With no usable default file either, the table gets its standard options and columns
            // sized to fit.
            if (nDefault != 0) {
                WtSet(t, WT_TBL_SETOPTIONS, 0, kDefaultTableOptions, 0);
                WtAutoSizeColumns(t, -1, -1, 0);
            }
        } else {
            // LoadFixedRecordPage replaces the whole parameter block, so the chart size in use is
            // kept aside and put back.
            int nChartSize = par->nChartSize;
            ResetChartCaches();
            LoadFixedRecordPage(hPage, t, szName, nKind);
            if (nKind == 1) {
                char szLayout[64];
                snprintf(szLayout, sizeof szLayout, "%s.DQ", szName);
                LoadTableLayoutFile(t, szLayout, VIEW_QUOTE_PAGE1);
            }
            par->nChartSize = nChartSize;
            // In this format the font is in the parameter block, not in the table's settings. It
            // must reach the table first, as the kind's default font is then read back from the
            // table.
            SetFontFromBlock(t, par);
            TableFontToDefaults(t, nKind);
        }
        ReadQuotePageSettings(hPage, pszDefault, 0x21);
        if (bFirst && bRestoreWindow) ReadQuotePageSettings(hPage, pszDefault, 0x1912);
    }
    const int nType = g_Host.nInstallType;
    if (nType == 3 || nType == 120 || nType == 125 || nType == 137 || nType == 140) {
        // The heading is changed after the table's settings are loaded, so that a heading stored
        // in them does not replace it. Tables without this column are left alone.
        int nCol = WtFindColumn(t, kSharesFieldId, 0);
        if (nCol >= 0) WtSet(t, WT_COL_HEADER, nCol, reinterpret_cast<INT_PTR>("Quantity"), 0);
    }
    if (bSwitching) {
        // In open mode 2 the page takes over the current tab; in other modes it gets a tab through
        // AddCurrentPageTab.
        if (g_nPageOpenMode == 2) ReplaceCurrentTabText(hPage);
        else AddCurrentPageTab(hPage);
    }
    FixPairs(par, nKind);
    TakeNewerColourFile(hPage, par, nKind);
    // By now each path has settled the shared chart state. Earlier, the pane would copy the state
    // of the page shown before.
    ChartPaneFromDefaults(hPage);
    int nPane = WtGet(t, WT_PANE_CURRENT, 0, nullptr);
    if (tdWtPaneRec* p = WtGetPane(t, nPane < 0 ? 0 : nPane)) {
        // An empty current pane gets one blank row, so there is a row to go to and to type in.
        if (p->rowCount == 0) WtAddRow(t, nPane < 0 ? 0 : nPane, nullptr, WT_POS_END);
    }
    WtGoHome(t);
    ResubscribeQuotePage(hTable, true);
    LoadDynHeaderSelection(hPage, hTable, 2);
    SetFirstRowChartSymbol(hPage, t);
    if (g_Host.pfnIsTabHosted && g_Host.pfnIsTabHosted(hPage)) {
        // The parent gets a pointer to a local buffer. That works because SendMessage returns only
        // after the message is handled; a posted message would outlive the name.
        if (HWND hParent = GetParent(hPage)) SendMessageA(hParent, 5054, reinterpret_cast<WPARAM>(hPage), reinterpret_cast<LPARAM>(szName));
    }
    UpdateQuotePageTitle(hPage);
    if (bSwitching) SendPageFontToToolBar(hPage);
    return 0;
}

// ---- page names ----

void FillPageNameCombo(HWND hDlg, int nComboId, int nKind) {
    // Lists the page files in the current directory. Another kind returns before the combo is
    // emptied, while a directory with no matching file leaves it empty.
    if (nKind != 0 && nKind != 1) return;
    HWND hCombo = GetDlgItem(hDlg, nComboId);
    if (!hCombo) return;
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(nKind == 1 ? "*.QPA" : "*.QDA", &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::string name = fd.cFileName;
        size_t dot = name.rfind('.');
        // A three-letter wildcard can also match longer extensions through short file names, so
        // the extension is compared again in full.
        if (dot == std::string::npos || _stricmp(name.c_str() + dot, nKind == 1 ? ".QPA" : ".QDA") != 0) continue;
        name.resize(dot);
        // Names of up to 11 characters are listed; one of 12 or more is left out.
        if (name.empty() || name.size() >= 12) continue;
        char sz[32];
        snprintf(sz, sizeof sz, "%s", name.c_str());
        // The control bar's page box shows names as account names are shown (A.B as B(A)).
        if (nComboId == 104) {
            sz[15] = 0;
            FormatDottedName(sz);
        }
        SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
    } while (FindNextFileA(h, &fd));
    FindClose(h);
}

// Asks the open view with this name to save itself, so that its file holds what is on screen.
// ABC.eqa with extension .eqa looks for a view named ABC, ignoring case. Only the first match is
// asked, and 0 means the message was sent, not that the save worked; -1 means no such view is
// open.
int SavePortfolioPageByFileName(const char* pszFile, const char* pszExtension, int nViewType) {
    if (!pszFile || !g_Host.pfnGetViewsOfType) return -1;
    std::string name = pszFile;
    if (pszExtension) {
        size_t n = strlen(pszExtension);
        if (name.size() >= n && _stricmp(name.c_str() + name.size() - n, pszExtension) == 0) name.resize(name.size() - n);
    }
    HWND ah[128];
    int n = g_Host.pfnGetViewsOfType(ah, nViewType, 128);
    for (int i = 0; i < n; ++i) {
        tdViewDataRec* d = LockChartViewData(ah[i]);
        const tdViewSettingsRec* s = d ? d->pSettings : nullptr;
        bool bSame = s && _stricmp(s->szName, name.c_str()) == 0;
        // The name is compared under the lock, which is released before the message is sent, so
        // the view handles the save without this lock held.
        if (d) UnlockChartViewData(ah[i]);
        if (!bSame) continue;
        SendMessageA(ah[i], kSaveStateMessage, 0, 0);
        return 0;
    }
    return -1;
}

// ---- importing rows ----

namespace {

HWND FindOpenPage(int nKind, const char* pszName) {
    HWND ah[128];
    int n = g_Host.pfnGetViewsOfType ? g_Host.pfnGetViewsOfType(ah, nKind, 128) : 0;
    for (int i = 0; i < n; ++i) {
        tdViewSettingsRec* s = QuotePageSettings(ah[i]);
        if (s && _stricmp(s->szName, pszName) == 0) return ah[i];
    }
    return nullptr;
}

bool ChoosePageToImport(HWND hOwner, int nKind, char* pszOut, int cchOut) {
    pszOut[0] = 0;
    return g_pfnChooseImportPage && g_pfnChooseImportPage(hOwner, nKind, pszOut, cchOut) && pszOut[0];
}

} // namespace

// In ticker setup mode hWnd is a dialog and the symbols go to its list box; otherwise hWnd is a
// page and whole rows go to its table. Cancelled or failed imports give 0, ticker setup gives the
// mode number even if nothing was added, and a page import gives the message box's result.
int ImportPageRows(HWND hWnd, int nKind, int nMode, const char* pszListName) {
    char szFile[MAX_PATH] = "";
    if (nMode == kTickerSetupMode) {
        if (!pszListName) return 0;
        lstrcpynA(szFile, pszListName, 15);
    } else if (!ChoosePageToImport(hWnd, nKind, szFile, sizeof szFile)) {
        return 0;
    }
    if (!szFile[0]) return 0;
    std::string name = szFile;
    // The extension is dropped because open pages are found by bare name. The result must still be
    // a plain file name, without a path.
    if (name.size() > 4 && (_stricmp(name.c_str() + name.size() - 4, ".QPA") == 0 || _stricmp(name.c_str() + name.size() - 4, ".QDA") == 0))
        name.resize(name.size() - 4);
    if (name.empty() || !IsBareFileName(name.c_str())) return 0;
    // OpenQuotePageWindow takes no name, so the global has to be set before it is called. It keeps
    // the imported page's name after the import.
    lstrcpynA(g_szCurrentPageName, name.c_str(), sizeof g_szCurrentPageName);
    HWND hSource = FindOpenPage(nKind, name.c_str());
    bool bOpened = false;
    if (!hSource) {
        hSource = OpenQuotePageWindow(GetParent(hWnd), nKind);
        bOpened = hSource != nullptr;
    }
    tdWinTableRec* src = hSource ? WtFromWindow(QuotePageTable(hSource)) : nullptr;
    if (!src) return 0;
    long nRows = 0;
    HWND hTarget = nMode == kTickerSetupMode ? nullptr : QuotePageTable(hWnd);
    tdWinTableRec* dst = hTarget ? WtFromWindow(hTarget) : nullptr;
    if (nMode != kTickerSetupMode && !dst) {
        // Only a source page opened by this call is closed again; one the user already had open
        // stays.
        if (bOpened) SendMessageA(hSource, WM_CLOSE, 1, 0);
        return 0;
    }
    // Copy first: importing a page into itself appends a copy of every row it had.
    struct Row { std::vector<uint8_t> bytes; std::string symbol; };
    // The rows of all source panes end up in one list, so panes with 3 and 2 symbols add 5 rows to
    // pane 0 of the target. Adding while reading would raise the rowCount that the loop tests when
    // source and target are the same table.
    std::vector<Row> rows;
    int nPanes = WtGet(src, WT_PANE_COUNT, 0, nullptr);
    for (int pane = 0; pane < nPanes; ++pane) {
        tdWtPaneRec* p = WtGetPane(src, pane);
        for (int r = 0; p && r < p->rowCount; ++r) {
            char sz[40] = "";
            QuotePageRowSymbol(src, pane, r, sz, 32);
            std::string sym = sz;
            while (!sym.empty() && sym.back() == ' ') sym.pop_back();
            while (!sym.empty() && sym.front() == ' ') sym.erase(0, 1);
            // Rows without a symbol are not imported. The trimmed symbol serves this test and the
            // list box; a page receives the row's bytes as read.
            if (sym.empty()) continue;
            Row row;
            row.symbol = sym;
            row.bytes.assign(static_cast<size_t>(p->rowLength) + 1, 0);
            WtReadRow(src, pane, r, row.bytes.data());
            rows.push_back(std::move(row));
        }
    }
    if (nMode == kTickerSetupMode) {
        HWND hList = GetDlgItem(hWnd, kImportListBox);
        for (const Row& row : rows) {
            if (!hList) break;
            // Symbols already listed are skipped and not counted, which also removes repeats
            // within the source. The list box search ignores case.
            if (SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(row.symbol.c_str())) != LB_ERR) continue;
            SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.symbol.c_str()));
            ++nRows;
        }
    } else {
        for (const Row& row : rows) {
            int r = WtAddRow(dst, 0, row.bytes.data(), WT_POS_END);
            if (r < 0) continue;
            if (tdWtRowStateRec* rs = WtGetRowState(dst, WtGetPane(dst, 0), r)) rs->state = 0;
            ++nRows;
        }
    }
    if (bOpened) SendMessageA(hSource, WM_CLOSE, 1, 0);
    if (nMode == kTickerSetupMode) return nMode;
    // The new rows bring symbols that the page has not subscribed to yet.
    ResubscribeQuotePage(hTarget, true);
    InvalidateRect(hTarget, nullptr, TRUE);
    char szText[64];
    snprintf(szText, sizeof szText, "%ld rows imported.", nRows);
    return ShowMessageBox(hWnd, szText, name.c_str(), MB_OK | MB_TASKMODAL);
}

// Without a file name the user is asked through the portfolio hook. Returns the number of symbols
// read from the file, or 0 when cancelled, unreadable or not pasted.
int ImportPortfolioPageFile(HWND hTable, const char* pszFile) {
    tdWinTableRec* t = WtFromWindow(hTable);
    char szChosen[MAX_PATH] = "";
    if (!pszFile || !pszFile[0]) {
        if (!g_pfnChooseImportPortfolio || !g_pfnChooseImportPortfolio(GetParent(hTable), szChosen, sizeof szChosen)) return 0;
        pszFile = szChosen;
    }
    if (!t || !pszFile[0] || !IsBareFileName(pszFile)) return 0;
    std::string file = pszFile;
    // If the portfolio page is open it saves first, so the file read next includes its current
    // rows. The result is ignored because a page that is not open needs no save.
    SavePortfolioPageByFileName(file.c_str(), ".eqa", 40);
    HCURSOR hOld = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    PortfolioPageRows rows;
    int n = ReadPortfolioPageFile(file.c_str(), &rows);
    // The cursor is restored before any message box comes up.
    SetCursor(hOld);
    if (n == kEqaNoFile) return 0;
    HWND hOwner = GetParent(hTable);
    if (n == kEqaBadBlock) {
        ShowMessageBox(hOwner, "Corrupt or Incompatible Portfolio Page", "Data Error", MB_ICONERROR | MB_TASKMODAL);
        return 0;
    }
    std::string text;
    // Room for 32 characters and a line end per symbol; this only saves reallocations, and longer
    // symbols still fit.
    text.reserve(rows.symbols.size() * 34);
    for (const std::string& s : rows.symbols) text += s + "\r\n";
    char szText[64];
    // A portfolio without symbols skips the paste and reports 0 rows imported instead of a
    // failure.
    if (!rows.symbols.empty() && WtPasteText(t, text.c_str(), kSymbolFieldId) < 0) {
        snprintf(szText, sizeof szText, "Failed to paste %d rows", static_cast<int>(rows.symbols.size()));
        ShowMessageBox(hOwner, szText, file.c_str(), MB_ICONERROR | MB_TASKMODAL);
        return 0;
    }
    snprintf(szText, sizeof szText, "%ld rows imported", static_cast<long>(rows.symbols.size()));
    ShowMessageBox(hOwner, szText, file.c_str(), MB_OK | MB_TASKMODAL);
    return static_cast<int>(rows.symbols.size());
}
