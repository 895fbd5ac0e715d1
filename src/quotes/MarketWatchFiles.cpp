// The Market Watch's colour block, its rows' quotes and colours, and its files: the table
// settings file with its names section, the layout fall-back, the position section and the raw
// colour block.
#include "toolkit/GwUtil.h"
#include "quotes/MarketWatch.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "WinTbl.h"
#include "feed/Feed.h"
#include "feed/QuoteRecord.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwTable.h"
#include "toolkit/ToolkitHost.h"

// Names the files of a window whose settings carry no file id. 0 means no id, which skips the
// per-window .def and .mw files on loading; SetupMarketWatchSymbols sets it to the window handle.
uint32_t MarketWatchId = 0;

namespace {

const char kDefaultDef[] = "mwdefault.def";
const char kCurrentDef[] = "mwcurrent.def";
const char kCurrentCfg[] = "mwcurrent.cfg";
const char kDefaultCfg[] = "mwdefault.cfg";
const char kCurrentParams[] = "MWCurrent.mw";
const char kNamesHeader[] = "[Symbol Name]";
const char kPositionHeader[] = "[Market Watch]";
// The columns shown with two decimals.
const int kNumberFields[] = {16012, 16268, 1127, 16088, 16701, 1129};

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// One line of a text file without its line end; false at the end of the file.
bool ReadLine(FILE* f, std::string& line) {
    line.clear();
    int c;
    while ((c = fgetc(f)) != EOF) {
        if (c == '\n') return true;
        if (c != '\r') line.push_back(static_cast<char>(c));
    }
    // A last line without a line feed still counts as a line. A blank line inside the file has
    // already returned true above, with empty text.
    return !line.empty();
}

tdViewParamsRec s_Defaults;
bool s_bDefaults = false;

} // namespace

void MarketWatchBuiltInParams(tdViewParamsRec* p) {
    memset(p, 0, sizeof *p);
    // COLORREF reads 0x00BBGGRR, so 0xFFFF00 is cyan and 0x00FFFF yellow. Entries 4 to 6 are the
    // extended set and 7 to 9 the basic one; ApplyMarketWatchColorMode copies the chosen set into
    // 1 to 3.
    static const COLORREF kText[7] = {0x000000, 0xFFFF00, 0x00FFFF, 0x000000, 0xFFFF00, 0x00FFFF, 0x000000};
    for (int k = 0; k < 7; ++k) {
        p->aText[k] = kText[k];
        p->aBack[k] = 0xDF726A;
    }
    p->aText[7] = 0x00FF00;
    p->aText[8] = 0x0000FF;
    p->aText[9] = 0xFFFFFF;
    p->aBack[7] = p->aBack[8] = p->aBack[9] = 0x000000;
    p->nFontHeight = -10;
    lstrcpynA(p->szFace, "MS Sans Serif", sizeof p->szFace);
    p->nBold = 1;
    p->nItalic = 0;
    p->aOptA[0] = 0; // extended colours
}

// Built on the first call and shared from then on. OnLoad writes the block it has just loaded
// through this pointer, so a window opened later without a colour file starts with those colours
// and that font.
tdViewParamsRec* MarketWatchDefaultParams() {
    if (!s_bDefaults) {
        MarketWatchBuiltInParams(&s_Defaults);
        s_bDefaults = true;
    }
    return &s_Defaults;
}

// The id becomes eight lower-case hex digits with leading zeros: 0x1A2B with ".def" gives
// "00001a2b.def". There is no folder in the name, so the current directory decides where the file
// is.
std::string MarketWatchFileName(uint32_t nId, const char* pszExtension) {
    char sz[32];
    snprintf(sz, sizeof sz, "%08x%s", static_cast<unsigned>(nId), pszExtension);
    return sz;
}

namespace {

// The 792 raw bytes of a colour file; false (the block untouched) when it is shorter.
bool ReadParamsFile(const char* pszFile, tdViewParamsRec* p) {
    FILE* f = fopen(pszFile, "rb");
    if (!f) return false;
    // Reading into a local record keeps the caller's block whole when the file is short. Bytes
    // after the record in a longer file are ignored.
    tdViewParamsRec r;
    bool bOk = fread(&r, 1, sizeof r, f) == sizeof r;
    fclose(f);
    if (bOk) *p = r;
    return bOk;
}

} // namespace

void LoadMarketWatchParams(tdViewParamsRec* p, uint32_t nId) {
    // The current file is used once: it is deleted even when it was too short to read, and the
    // search then goes on to the window's own file and at last to the shared defaults.
    if (IsExistingFile(kCurrentParams)) {
        bool bRead = ReadParamsFile(kCurrentParams, p);
        DeleteFileA(kCurrentParams);
        if (bRead) return;
    }
    if (nId != 0) {
        std::string f = MarketWatchFileName(nId, ".mw");
        if (IsExistingFile(f.c_str()) && ReadParamsFile(f.c_str(), p)) return;
    }
    *p = *MarketWatchDefaultParams();
}

bool SaveMarketWatchParams(const tdViewParamsRec& p, uint32_t nId) {
    // The file is a memory image of the record, zero bytes included, so a change to the record's
    // size or field order changes how existing .mw files load.
    std::string bytes(reinterpret_cast<const char*>(&p), sizeof p);
    return WriteFileReplacing(MarketWatchFileName(nId, ".mw").c_str(), bytes);
}

// Last 101 against previous 100 gives a change of 1, 1 percent and 100 basis points. A previous
// price of 0 gives 0 for both ratios instead of a division by zero.
MarketWatchChange ComputeMarketWatchChange(float fLast, float fPrevious) {
    MarketWatchChange c;
    c.fChange = fLast - fPrevious;
    c.fPercent = fPrevious != 0 ? c.fChange / fPrevious * 100.0f : 0.0f;
    c.fBps = c.fPercent * 100.0f;
    return c;
}

// The result is a colour index of the table, filled by SetMarketWatchColors: 1 and 2 for rise and
// fall in basic mode, 3 and 4 in extended mode. No change counts as a rise.
int MarketWatchRowColor(float fChange, bool bBasic) {
    if (fChange >= 0) return bBasic ? 1 : 3;
    return bBasic ? 2 : 4;
}

int UpdateMarketWatchRow(tdWinTableRec* t, int nRow, int nIndex, const tdViewParamsRec* p) {
    if (!t || !p) return 7;
    if (!IsSymbolIndex(nIndex)) return 0;
    const tdQBufRec& q = QBuf[nIndex];
    MarketWatchChange c = ComputeMarketWatchChange(q.fLast, q.fPrev);
    MarketWatchRow r;
    memset(&r, 0, sizeof r);
    if (WtDo(t, WT_ROW_READ, nRow, &r) < 0) return 0;
    // The row is rewritten only when the last price differs from the stored one. The colour below
    // is set on each call, because it also depends on the colour mode.
    if (r.fLastPrice != q.fLast) {
        r.fLastPrice = q.fLast;
        r.fChange = c.fChange;
        r.nQBIndex = nIndex;
        r.fVolume = 0;
        r.fChangePercent = c.fPercent;
        r.fBPSChange = c.fBps;
        WtDo(t, WT_ROW_WRITE, nRow, &r);
        WtSet(t, WT_ROW_STATE, nRow, 0, 0);
    }
    WtSet(t, WT_ROW_COLOR, nRow, MarketWatchRowColor(c.fChange, MarketWatchBasic(*p)), 0);
    return 0;
}

// Both modes' row colours are loaded at once, so a mode switch only has to give the rows other
// indexes. ApplyMarketWatchColorMode replaces the background of index 0 afterwards, so it has to
// run after this.
void SetMarketWatchColors(tdWinTableRec* t, const tdViewParamsRec& p) {
    if (!t) return;
    WtSetColorIndexColors(t, 0, 0xFFFFFF, 0xEE677A);
    WtSetColorIndexColors(t, 1, p.aText[7], p.aBack[7]);
    WtSetColorIndexColors(t, 2, p.aText[8], p.aBack[8]);
    WtSetColorIndexColors(t, 3, p.aText[4], p.aBack[4]);
    WtSetColorIndexColors(t, 4, p.aText[5], p.aBack[5]);
}

// The sources, entries 4 to 6 and 7 to 9, do not overlap the targets 1 to 3. Both sets survive the
// copy, and the mode can be switched back and forth.
void ApplyMarketWatchColorMode(tdWinTableRec* t, tdViewParamsRec* p) {
    if (!t || !p) return;
    const bool bBasic = MarketWatchBasic(*p);
    const int nFrom = bBasic ? 7 : 4;
    for (int k = 0; k < 3; ++k) {
        p->aText[1 + k] = p->aText[nFrom + k];
        p->aBack[1 + k] = p->aBack[nFrom + k];
    }
    if (bBasic) WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, 0x0000FF, 0x5E5EFF);
    else WtSetColorPair(t, WT_COLOR_HEADERGRAD, 2, 0x0076FF, 0x009EFF);
    WtSetColorIndexColors(t, 0, 0xFFFFFF, bBasic ? p->aBack[7] : p->aBack[4]);
    // Rows are recoloured from their stored change, without waiting for a quote. The loop counts
    // positions; the row number that the read returns is what the colour call takes.
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        MarketWatchRow r;
        int nRow = WtDo(t, WT_ROW_READAT, i, &r);
        if (nRow >= 0) WtSet(t, WT_ROW_COLOR, nRow, MarketWatchRowColor(r.fChange, bBasic), 0);
    }
    if (t->hwnd) InvalidateRect(t->hwnd, nullptr, TRUE);
}

// ---- The table's files ----

bool WriteMarketWatchNames(tdWinTableRec* t, FILE* f) {
    if (!t || !f) return false;
    bool bOk = fprintf(f, "%s\n", kNamesHeader) > 0;
    for (int i = 0, n = WtGet(t, WT_ROW_COUNT, 0, nullptr); i < n; ++i) {
        MarketWatchRow r;
        memset(&r, 0, sizeof r);
        // An unreadable row is written as a blank line, so the names after it keep their place in
        // the list.
        if (WtDo(t, WT_ROW_READAT, i, &r) < 0) memset(&r, 0, sizeof r);
        char sz[sizeof r.szWatch + 1];
        lstrcpynA(sz, r.szWatch, sizeof sz);
        bOk = fprintf(f, "%s\n", sz) >= 0 && bOk;
    }
    return fprintf(f, "\n") > 0 && bOk;
}

bool SaveMarketWatchTable(tdWinTableRec* t, uint32_t nId, bool bCurrent) {
    if (!t) return false;
    std::string file = bCurrent ? kCurrentDef : nId != 0 ? MarketWatchFileName(nId, ".def") : kDefaultDef;
    // The settings block and the names section are one file: written whole, then put in place.
    bool bOk = WriteFileReplacing(file.c_str(), "w", [t](FILE* f) {
        return WtWriteSettings(t, f, 7) == 0 && WriteMarketWatchNames(t, f);
    });
    // LoadMarketWatchTable prefers the current file to the one with an id, so a leftover current
    // file would hide the table just saved.
    if (bOk && !bCurrent && nId != 0) DeleteFileA(kCurrentDef);
    return bOk;
}

// Needs the table's rows to be there already, so it runs after WtLoadSettings. Names are matched
// to rows by order alone, and a blank line counts as an empty name. Returns how many rows took a
// name.
int ReadMarketWatchNames(tdWinTableRec* t, const char* pszFile) {
    FILE* f = t ? fopen(pszFile, "r") : nullptr;
    if (!f) return 0;
    std::string line;
    bool bFound = false;
    while (!bFound && ReadLine(f, line)) bFound = Trim(line) == kNamesHeader;
    int nTaken = 0, nRow = 0;
    const int nRows = WtGetPane(t, 0) ? WtGetPane(t, 0)->rowCount : 0;
    while (bFound && nRow < nRows && ReadLine(f, line)) {
        std::string name = Trim(line.substr(0, 31)).substr(0, kMarketWatchNameChars);
        // A row that cannot be read is passed over; the name goes to the next one.
        MarketWatchRow r;
        while (nRow < nRows && WtDo(t, WT_ROW_READ, nRow, &r) < 0) ++nRow;
        if (nRow >= nRows) break;
        memset(r.szWatch, 0, sizeof r.szWatch);
        memcpy(r.szWatch, name.data(), name.size());
        WtDo(t, WT_ROW_WRITE, nRow, &r);
        ++nRow;
        ++nTaken;
    }
    fclose(f);
    return nTaken;
}

bool LoadMarketWatchPosition(tdViewSettingsRec* s, const char* pszFile) {
    FILE* f = fopen(pszFile, "r");
    if (!f) return false;
    std::string line;
    bool bFound = false;
    while (!bFound && ReadLine(f, line)) bFound = Trim(line) == kPositionHeader;
    while (bFound && ReadLine(f, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Trim(line.substr(0, eq));
        // atoi skips the blanks after the sign, so "Window Width      = 640" gives 640. Text that
        // is no number gives 0. Keys missing from the file leave their field as it was.
        int n = atoi(line.c_str() + eq + 1);
        if (key.find("Window X Position") != std::string::npos) s->nLeft = n;
        else if (key.find("Window Y Position") != std::string::npos) s->nTop = n;
        else if (key.find("Window Width") != std::string::npos) s->nWidth = n;
        else if (key.find("Window Height") != std::string::npos) s->nHeight = n;
    }
    fclose(f);
    DeleteFileA(pszFile);
    return bFound;
}

bool WriteMarketWatchPosition(const char* pszFile, int x, int y, int cx, int cy) {
    char sz[256];
    snprintf(sz, sizeof sz,
             "%s\nWindow X Position = %i\nWindow Y Position = %i\nWindow Width      = %i\nWindow Height     = %i\n\n",
             kPositionHeader, x, y, cx, cy);
    return WriteFileReplacing(pszFile, "w", [&sz](FILE* f) { return fputs(sz, f) >= 0; });
}

namespace {

// The columns must exist before this runs, since the flag and the decimals are set column by
// column. That is why both callers load or reset the layout first.
void TakeTableOptions(tdWinTableRec* t) {
    WtSet(t, WT_TBL_CLEAROPTIONS, 0, 0x40 | 0x80 | WT_OPT_MULTISEL, 0);
    WtSet(t, WT_TBL_SETOPTIONS, 0, WT_OPT_LABELS, 0);
    for (int c = 0, n = WtGet(t, WT_COL_COUNT, 0, nullptr); c < n; ++c) WtSet(t, WT_COL_SETFLAGS, c, 8, 0);
    for (int nField : kNumberFields) WtSetColumnDecimals(t, nField, 2);
}

} // namespace

bool LoadMarketWatchCfg(tdWinTableRec* t, uint32_t nId) {
    std::string file = MarketWatchFileName(nId, ".cfg");
    if (FILE* f = fopen(file.c_str(), "r")) fclose(f);
    else file = kDefaultCfg;
    WtClearRows(t, 0);
    if (!LoadTableLayoutFile(t, file.c_str(), VIEW_MARKET_WATCH)) return false;
    TakeTableOptions(t);
    // The comparison is by content. A window's own layout file is used up by a successful load,
    // while the shared default stays for the next window.
    if (file != kDefaultCfg) DeleteFileA(file.c_str());
    return true;
}

void ResetMarketWatchLayout(tdWinTableRec* t, tdViewParamsRec* p) {
    if (!t) return;
    WtResetTable(t);
    if (p) SetMarketWatchColors(t, *p);
    WtSetColorPair(t, WT_COLOR_HEADERTEXT, 1, 0xFFFFFF, 0);
    TakeTableOptions(t);
    LOGFONTA lf{};
    lf.lfHeight = -10;
    lf.lfWeight = FW_BOLD;
    lstrcpynA(lf.lfFaceName, "MS Sans Serif", sizeof lf.lfFaceName);
    WtSet(t, WT_TBL_LOGFONT, 0, reinterpret_cast<INT_PTR>(&lf), 0);
    if (g_Host.pfnSendFontToToolBar) g_Host.pfnSendFontToToolBar(&lf);
    if (p) {
        p->nFontHeight = -10;
        p->nItalic = 0;
        p->nBold = 1;
    }
}

// The current file, written as a window closes, wins over the window's own file, and that over the
// default. If the chosen settings do not load, the layout file is tried, and after that the
// built-in layout. A file other than the default is deleted once loaded. Returns the row count.
int LoadMarketWatchTable(tdWinTableRec* t, uint32_t nId, tdViewSettingsRec* pPosition, tdViewParamsRec* p) {
    if (!t) return 0;
    std::string file;
    if (IsExistingFile(kCurrentDef)) {
        file = kCurrentDef;
        if (pPosition) LoadMarketWatchPosition(pPosition, kCurrentCfg);
    } else if (nId != 0 && IsExistingFile(MarketWatchFileName(nId, ".def").c_str())) {
        file = MarketWatchFileName(nId, ".def");
    } else {
        file = kDefaultDef;
    }
    WtClearRows(t, 0);
    if (WtLoadSettings(t, file.c_str(), 7) == 0) {
        ReadMarketWatchNames(t, file.c_str());
        if (file != kDefaultDef) DeleteFileA(file.c_str());
    } else if (!LoadMarketWatchCfg(t, nId)) {
        ResetMarketWatchLayout(t, p);
    }
    LOGFONTA lf{};
    // The block takes its font height and face from the table, whichever file or fall-back
    // supplied them.
    if (p && WtGet(t, WT_TBL_LOGFONT, 0, &lf) >= 0) {
        p->nFontHeight = lf.lfHeight;
        lstrcpynA(p->szFace, lf.lfFaceName, sizeof p->szFace);
    }
    return WtGet(t, WT_ROW_COUNT, 0, nullptr);
}
