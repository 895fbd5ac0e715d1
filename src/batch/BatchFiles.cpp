// The batch files NAME.bch: four header lines naming the table's columns (heads, types,
// widths, styles), then one ROWDATA line per row, comma-separated and unquoted. The row's
// algorithm record travels in eight extra columns after "!!AwayOrder". The table settings go to
// "BatchOrder.def" with every save.
#include "batch/BatchFiles.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <string>
#include <vector>

#include "WinTbl.h"
#include "WinTblRec.h"
#include "batch/BatchAlgo.h"
#include "batch/BatchEntry.h"
#include "charts/Basket.h"
#include "feed/Feed.h"
#include "links/Kdf.h"
#include "orders/TradeRecords.h"
#include "toolkit/EventLog.h"
#include "toolkit/FileReplace.h"
#include "toolkit/GwUtil.h"
#include "toolkit/MsgBox.h"
#include "toolkit/ToolkitHost.h"
#include "../../resources/batch_ids.h"

namespace {

const char kTableSettings[] = "BatchOrder.def";
const char kAwayHead[] = "!!AwayOrder";
const char kOatsHead[] = "!!OATS";
// LINE_CHARS bounds the text of one file line; the reader's buffer adds two for the newline and
// the terminator. NAME_LIST_CHARS counts the extension as well.
enum { LINE_CHARS = 1023, HEAD_CHARS = 63, NAME_LIST_CHARS = 32 };

// One file column that has no table column behind it: its value lives in the row's tdOrderExtRec,
// not in a cell of the BatchRow.
struct ExtraColumn {
    const char* pszHead;
    int nTypeId;        // the id the reader gives the column
    int nWidth;
};
// The order here is the order in the file, and ExtraValues fills its out[] by the same positions,
// so out[6] goes under AlgoRouteData. Moving, adding or removing an entry means changing
// ExtraValues too. VASKTargetStrat has to stay ahead of the other VASK columns, because ReadExtra
// ignores those until a strategy has been read.
const ExtraColumn kExtras[] = {
    {"VASKTargetStrat", 91, 16}, {"VASKExecMode", 85, 16}, {"VASKEffTime", 89, 16}, {"VASKExpTime", 90, 16},
    {"VASKDuration", 84, 16},    {"VASKPartRate", 86, 16}, {"AlgoRouteData", 81, 2048}, {"Batch Order ID", 95, 64},
};
enum { EXTRA_COUNT = sizeof kExtras / sizeof kExtras[0] };
// These repeat the nTypeId values of kExtras, and ReadExtra switches on them; the two must stay
// equal.
enum { X_STRAT = 91, X_MODE = 85, X_EFF = 89, X_EXP = 90, X_DUR = 84, X_RATE = 86, X_DATA = 81, X_ID = 95 };

// Keeps the name-too-long box to one showing per run, since the list is rebuilt with each load and
// save.
bool s_bLongNameReported = false;
bool s_bLoading = false;

// For these install types a COLUMNTYPE entry may be text naming an algorithm parameter, and
// loading a row may open the algorithm dialog.
bool IsFirmAlgoType(int n) { return n == 125 || n == 137 || n == 140; }

tdWtPaneRec* Pane(tdWinTableRec* t) { return t ? WtGetPane(t, 0) : nullptr; }

// The columns in display order.
std::vector<tdWtColumnRec*> DisplayColumns(tdWinTableRec* t)
{
    // An order value outside 0 to colCount - 1 falls back to the column at position i. The
    // pointers lead into the pane's own column array, so the result is for immediate use, not for
    // keeping.
    std::vector<tdWtColumnRec*> v;
    tdWtPaneRec* p = Pane(t);
    if (!p) return v;
    for (int i = 0; i < p->colCount; ++i) {
        int k = p->cols[i].order;
        v.push_back(&p->cols[k >= 0 && k < p->colCount ? k : i]);
    }
    return v;
}

// The cells under these heads hold pointers. CellText writes 0 for them and StoreValue refuses to
// fill them, so an address never reaches a file or comes back from one.
bool IsPointerColumn(const char* pszHead)
{
    return !strcasecmp(pszHead, kAwayHead) || !strcasecmp(pszHead, kOatsHead);
}

const char* ModeName(int nMode)
{
    return nMode == ALGO_MODE_PASSIVE ? "Passive" : nMode == ALGO_MODE_AGGRESSIVE ? "Aggressive" : "Neutral";
}

// The eight extra values of a row's record (empty without one).
void ExtraValues(const BatchRow& r, std::string* out)
{
    for (int i = 0; i < EXTRA_COUNT; ++i) out[i].clear();
    tdOrderExtRec* p = r.AwayOrder;
    if (!p) return;
    char sz[64];
    if (p->dwFlags & ORDER_EXT_ALGO) {
        AlgoSummary s = {};
        ParseAlgoString(&s, p);
        out[0] = s.szStrategy;
        out[1] = ModeName(p->bMode);
        // A start time of 0 counts as immediate even without the flag. ReadExtra turns "Now" back
        // into time 0 with the flag set.
        if ((p->bOptionBits & ORDER_EXT_OPT_STARTS_NOW) || !p->nStartTime) out[2] = "Now";
        else out[2] = std::to_string(p->nStartTime);
        if (p->bOptionBits & ORDER_EXT_OPT_ENDS_AT_CLOSE) out[3] = "Close";
        else out[3] = std::to_string(p->nEndTime);
        out[4] = p->nDurationCode == 1 ? "Y" : "N";
        snprintf(sz, sizeof sz, "%d", (int)p->nAlgoInt);
        out[5] = sz;
    } else if (p->dwFlags & 0x04) {
        // "1000" stands in the strategy column for a record with flag 0x04 and no algorithm flag;
        // ReadExtra maps it back to 0x04. The other timing columns stay empty.
        out[0] = "1000";
    }
    if (p->pszAlgoText) out[6] = p->pszAlgoText;
    // The length is bounded by the array, so text that fills szExtText without a terminator is
    // still read correctly.
    if (p->szExtText[0]) out[7].assign(p->szExtText, strnlen(p->szExtText, sizeof p->szExtText));
}

// A value as the file carries it: commas would split it, so they are left to the reader.
std::string CellText(tdWinTableRec* t, const tdWtColumnRec& c, const BatchRow& r, int nRow, int nCol)
{
    const char* pRow = reinterpret_cast<const char*>(&r);
    char sz[64];
    switch (c.type) {
    case WT_TYPE_INT: {
        if (IsPointerColumn(c.header)) return "0";
        int32_t n;
        memcpy(&n, pRow + c.offset, sizeof n);
        snprintf(sz, sizeof sz, "%ld", (long)n);
        return sz;
    }
    case WT_TYPE_FLOAT: case WT_TYPE_DOUBLE: {
        // Both kinds go out as a float with six decimals, so 12.5 becomes 12.500000, and a double
        // keeps only float precision in the file.
        float f;
        if (c.type == WT_TYPE_FLOAT) memcpy(&f, pRow + c.offset, sizeof f);
        else { double d; memcpy(&d, pRow + c.offset, sizeof d); f = (float)d; }
        snprintf(sz, 33, "%f", f);
        return sz;
    }
    case WT_TYPE_CHARS: case WT_TYPE_DATETIME:
        return std::string(pRow + c.offset, strnlen(pRow + c.offset, c.dataLength));
    case WT_TYPE_BITMAP:
        return "0";
    default:
        snprintf(sz, sizeof sz, "UNKNOWN COLUMN TYPE : Col: <%ld>, Row: <%ld>, Type: <0X%04X>", (long)nCol, (long)nRow, c.type);
        ShowMessageBox(t ? t->hwnd : nullptr, sz, "DTM SAVE ERROR", MB_OK);
        return "????";
    }
}

// Returns at least one field, even for an empty line, so callers may read v[0] unchecked. Empty
// fields are kept: "ROWDATA,A,,B" gives four, the third empty, which keeps values aligned with
// their heads. A field is cut at 1024 characters.
std::vector<std::string> SplitFields(const char* psz)
{
    std::vector<std::string> v;
    std::string cur;
    for (const char* c = psz;; ++c) {
        if (*c == ',' || !*c) {
            if (cur.size() > 1024) cur.resize(1024);
            v.push_back(cur);
            cur.clear();
            if (!*c) break;
        } else {
            cur += *c;
        }
    }
    return v;
}

// Returns 0 for a head that is not one of the extras. The comparison is case-sensitive.
int ExtraId(const std::string& head)
{
    for (const ExtraColumn& x : kExtras)
        if (head == x.pszHead) return x.nTypeId;
    return 0;
}

tdWtColumnRec* ColumnByHead(tdWinTableRec* t, const std::string& head)
{
    tdWtPaneRec* p = Pane(t);
    if (!p) return nullptr;
    // BuildBatchFileText writes the BF_ROWINDEX column as "Submit" whatever its header says, so
    // here it has to be found by field id instead of by header.
    if (head == "Submit") {
        int c = WtFindColumn(t, BF_ROWINDEX, 0);
        return c >= 0 ? &p->cols[c] : nullptr;
    }
    for (int i = 0; i < p->colCount; ++i)
        if (head == p->cols[i].header) return &p->cols[i];
    return nullptr;
}

// The row's record, made when it has none.
tdOrderExtRec* RowRecord(BatchRow& r)
{
    // The record starts zeroed, and the result is null when memory runs out, which callers check.
    // It belongs to the row: the loader must free it if the row is not added to the table.
    if (!r.AwayOrder) r.AwayOrder = static_cast<tdOrderExtRec*>(calloc(1, sizeof(tdOrderExtRec)));
    return r.AwayOrder;
}

void ReadExtra(BatchRow& r, int nId, const std::string& v, bool& bValid, std::string& algoText)
{
    // The algorithm text is only collected here. The loader interns it once the whole line is
    // read, when it is known whether the row has a record to carry it.
    if (nId == X_DATA) {
        algoText = v;
        return;
    }
    if (nId == X_ID) {
        if (v.empty()) return;
        tdOrderExtRec* p = RowRecord(r);
        if (!p) return;
        PutBatchText(p->szExtText, v.c_str());
        p->dwFlags |= ORDER_EXT_CODE_TEXT;
        return;
    }
    // A non-empty strategy creates the record and opens the gate (bValid) for the mode, time,
    // duration and rate columns after it. The strategy name itself is not stored: only whether it
    // is "1000" matters for the flags.
    if (nId == X_STRAT) {
        if (v.empty()) return;
        tdOrderExtRec* p = RowRecord(r);
        if (!p) return;
        snprintf(BatchExtRoute(p), 8, "%s", "VASK");
        BatchExtState(p) |= BATCH_EXT_VALID;
        p->dwFlags |= v == "1000" ? 0x04 : ORDER_EXT_ALGO;
        bValid = true;
        return;
    }
    // Without a strategy earlier in the same line these values are dropped, so an empty strategy
    // leaves the row without algorithm settings.
    if (!bValid || !r.AwayOrder) return;
    tdOrderExtRec* p = r.AwayOrder;
    switch (nId) {
    case X_MODE:
        if (!strcasecmp(v.c_str(), "Passive")) p->bMode = ALGO_MODE_PASSIVE;
        else if (!strcasecmp(v.c_str(), "Neutral")) p->bMode = ALGO_MODE_NORMAL;
        else if (!strcasecmp(v.c_str(), "Aggressive")) p->bMode = ALGO_MODE_AGGRESSIVE;
        break;
    case X_EFF:
        if (!strcasecmp(v.c_str(), "NOW")) {
            p->nStartTime = 0;
            p->bOptionBits |= ORDER_EXT_OPT_STARTS_NOW;
        } else {
            p->nStartTime = atoi(v.c_str());
        }
        break;
    case X_EXP:
        if (!strcasecmp(v.c_str(), "Close")) {
            // "Close" sets the time to 1600 as well as the flag; ExtraValues looks at the flag
            // first, so the value is written as "Close" again.
            p->nEndTime = 1600;
            p->bOptionBits |= ORDER_EXT_OPT_ENDS_AT_CLOSE;
        } else {
            p->nEndTime = atoi(v.c_str());
            p->bOptionBits &= ~ORDER_EXT_OPT_ENDS_AT_CLOSE;
        }
        break;
    case X_DUR:
        // An empty value is fine here: v[0] of an empty string is the terminator, so neither
        // letter matches and the code stays as it was.
        if (v[0] == 'N' || v[0] == 'n') p->nDurationCode = 0;
        else if (v[0] == 'Y' || v[0] == 'y') p->nDurationCode = 1;
        break;
    case X_RATE: p->nAlgoInt = atoi(v.c_str()); break;
    }
}

// A file value into its cell, cut to the column's data length.
// The file's type id decides whether the value is read; the table's own column type how it is
// stored (a file never writes past its cell).
bool KnownFileType(int nType)
{
    switch (nType) {
    case WT_TYPE_INT: case 134: case 145: case 146: case 147: case WT_TYPE_FLOAT: case WT_TYPE_DOUBLE:
    case WT_TYPE_CHARS: case WT_TYPE_DATETIME: case 149: case WT_TYPE_BITMAP: return true;
    }
    return false;
}

void StoreValue(tdWinTableRec* t, BatchRow& r, const tdWtColumnRec& c, int nFileType, const std::string& v, int nRow,
                int nCol)
{
    char* pRow = reinterpret_cast<char*>(&r);
    if (!KnownFileType(nFileType)) {
        char sz[64];
        snprintf(sz, sizeof sz, "UNKNOWN COLUMN TYPE : %d", nFileType);
        ShowMessageBox(t ? t->hwnd : nullptr, sz, "DTM LOAD ERROR", MB_OK);
        return;
    }
    // BuildBatchFileText writes bitmap columns as type 149 with the value 0, so there is nothing
    // to store for them.
    if (nFileType == 149 || nFileType == WT_TYPE_BITMAP) return;   // the price buttons
    switch (c.type) {
    case WT_TYPE_INT: case 134: case 145: case 146: case 147: {
        // The cell is the row's AwayOrder or similar pointer; storing the file's number would wipe
        // out the record ReadExtra made or leave an address that is later freed.
        if (IsPointerColumn(c.header)) return;   // an owned record, never a number from a file
        int32_t n = (int32_t)strtol(v.c_str(), nullptr, 10);
        memcpy(pRow + c.offset, &n, sizeof n);
        return;
    }
    case WT_TYPE_FLOAT: { float f = (float)atof(v.c_str()); memcpy(pRow + c.offset, &f, sizeof f); return; }
    case WT_TYPE_DOUBLE: { double d = atof(v.c_str()); memcpy(pRow + c.offset, &d, sizeof d); return; }
    case WT_TYPE_CHARS: case WT_TYPE_DATETIME: {
        // One byte is kept for the terminator: a cell with a data length of 8 takes 7 characters,
        // and a longer value is cut and logged.
        size_t n = c.dataLength ? c.dataLength - 1 : 0;
        if (v.size() > n) LogEvent("Batch file value cut to %d characters: row %d, column %d", (int)n, nRow + 1, nCol);
        size_t k = std::min(n, v.size());
        memcpy(pRow + c.offset, v.data(), k);
        pRow[c.offset + k] = 0;
        return;
    }
    default:
        return;
    }
}

// The firm types' algorithm columns: the value as a parameter of the row's algorithm text.
void ConvertAlgoValue(BatchRow& r, const std::string& typeText, const std::string& v, std::string& algoText)
{
    // The row's route must already have been read from the line, because it picks the way the
    // parameter is added and is copied into the record.
    if (v.empty() || typeText.empty()) return;
    // The parameter is added to a copy, so when the add function refuses it, algoText keeps the
    // parameters collected so far.
    char sz[ALGO_TEXT_CHARS];
    snprintf(sz, sizeof sz, "%s", algoText.c_str());
    bool bNamed = g_AlgoBroker.pszNamedRoute && !strcmp(r.szRoute, g_AlgoBroker.pszNamedRoute);
    int ok = bNamed ? AddAlgoParamNamed(sz, typeText.c_str(), v.c_str()) : AddAlgoParamTagged(sz, typeText.c_str(), v.c_str());
    if (!ok) return;
    algoText = sz;
    tdOrderExtRec* p = RowRecord(r);
    if (!p) return;
    snprintf(BatchExtRoute(p), 8, "%s", r.szRoute);
    BatchExtState(p) |= BATCH_EXT_VALID;
    p->dwFlags |= ORDER_EXT_ALGO;
}

void InternText(tdOrderExtRec* p, const std::string& text)
{
    // The record keeps the pointer that AddString hands back, not one into text, which is a local
    // of the loader and ends with the row. On failure the record stays without algorithm text and
    // the load continues.
    const char* psz = nullptr;
    int rc = g_Kdf.AddString(IDF_P_ALGO_DATA, text.c_str(), &psz);
    if (rc < 0 || !psz) {
        LogEvent("%s,(%d): %s KDFAPI RETCODE:%d", __FILE__, __LINE__, "Kdf.AddString failed to add IDF_P_ALGO_DATA", rc);
        return;
    }
    p->pszAlgoText = psz;
}

// Works in place and removes blanks only, not tabs: "  ibm " becomes "IBM". A string of nothing
// but blanks becomes empty.
void TrimUpper(char* psz)
{
    size_t n = strlen(psz), i = 0;
    while (i < n && psz[i] == ' ') ++i;
    memmove(psz, psz + i, n - i + 1);
    n = strlen(psz);
    while (n && psz[n - 1] == ' ') psz[--n] = 0;
    for (char* c = psz; *c; ++c) *c = (char)toupper((unsigned char)*c);
}

// Gives a path relative to the current folder. Callers pass the name through IsBareFileName first,
// so it cannot lead to another folder.
std::string PathOf(const char* pszName) { return std::string(pszName) + ".bch"; }

} // namespace

bool IsBatchLoading() { return s_bLoading; }

std::vector<int> BatchDisplayRows(tdWinTableRec* t)
{
    std::vector<int> v;
    tdWtPaneRec* p = Pane(t);
    if (!p) return v;
    // A table that has not been shown yet has no display list: its rows in their own order.
    if (p->displayCount)
        v.assign(p->display, p->display + p->displayCount);
    else
        for (int i = 0; i < p->rowCount; ++i) v.push_back(i);
    return v;
}

int ListBatchFiles(HWND hCombo, const char* pszSelect)
{
    if (!hCombo) return 0;
    SendMessageA(hCombo, CB_RESETCONTENT, 0, 0);
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA("*.bch", &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            char sz[MAX_PATH];
            snprintf(sz, sizeof sz, "%s", fd.cFileName);
            size_t n = strlen(sz);
            // The extension is checked again because the Windows pattern *.bch can also match
            // longer extensions through short file names. A length below 5 would leave no name
            // before ".bch".
            if (n < 5 || strcasecmp(sz + n - 4, ".bch")) continue;
            for (char* c = sz; *c; ++c) *c = (char)toupper((unsigned char)*c);
            // n includes the four characters of ".bch", so the limit of 32 means a name of 28 or
            // more, as the message says: a 27-character name gives 31 and is listed.
            if (n >= NAME_LIST_CHARS) {
                if (!s_bLongNameReported) {
                    s_bLongNameReported = true;
                    char msg[MAX_PATH + 128];
                    snprintf(msg, sizeof msg,
                             "One or more batch files have a name length of 28 characters or more\nand will not be loaded: %s", sz);
                    ShowMessageBox(GetParent(hCombo), msg, "Batch Order: File Name Too Long", MB_OK);
                }
                continue;
            }
            sz[n - 4] = 0;
            SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sz));
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    int nCount = (int)SendMessageA(hCombo, CB_GETCOUNT, 0, 0);
    if (pszSelect && *pszSelect) {
        size_t k = strlen(pszSelect);
        for (int i = 0; i < nCount; ++i) {
            char sz[64] = "";
            // CB_GETLBTEXT takes no buffer size, so the length is asked first; an item of 64
            // characters or more would not leave room for the terminator.
            if (SendMessageA(hCombo, CB_GETLBTEXTLEN, (WPARAM)i, 0) >= (LRESULT)sizeof sz) continue;
            SendMessageA(hCombo, CB_GETLBTEXT, (WPARAM)i, reinterpret_cast<LPARAM>(sz));
            if (!strncasecmp(sz, pszSelect, k)) {
                SendMessageA(hCombo, CB_SETCURSEL, (WPARAM)i, 0);
                break;
            }
        }
    }
    return nCount;
}

bool BatchFileExists(const char* pszName)
{
    if (!pszName || !*pszName || !IsBareFileName(pszName)) return false;
    DWORD a = GetFileAttributesA(PathOf(pszName).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

void DeleteBatchFile(const char* pszName)
{
    if (!pszName || !*pszName || !IsBareFileName(pszName)) return;
    if (!DeleteFileA(PathOf(pszName).c_str())) LogEvent("Batch file %s.bch not deleted (%lu)", pszName, GetLastError());
}

// Builds the whole text in memory without touching the disk. Heads, types, widths, styles and each
// row run over the same cols list and insert the extras at the same place, after "!!AwayOrder";
// the reader matches values to heads by position alone, so these loops must be changed together.
std::string BuildBatchFileText(tdWinTableRec* t)
{
    std::string out;
    tdWtPaneRec* p = Pane(t);
    if (!p) return out;
    std::vector<tdWtColumnRec*> cols = DisplayColumns(t);
    int nOptions = WtGet(t, WT_TBL_OPTIONS, 0, nullptr);
    std::string heads = "COLUMNHEAD", types = "COLUMNTYPE", widths = "COLUMNWIDTH", styles = "COLUMNSTYLE";
    char sz[64];
    for (tdWtColumnRec* c : cols) {
        heads += ',';
        heads += c->fieldId == BF_ROWINDEX ? "Submit" : c->header;
        snprintf(sz, sizeof sz, ",%u", c->type == WT_TYPE_BITMAP ? 149u : c->type);
        types += sz;
        snprintf(sz, sizeof sz, ",%u", c->width);
        widths += sz;
        // Each table column gets the same number here, the table's options; the reader checks only
        // how many styles there are.
        snprintf(sz, sizeof sz, ",%d", nOptions);
        styles += sz;
        if (!strcasecmp(c->header, kAwayHead))
            for (const ExtraColumn& x : kExtras) {
                heads += ',';
                heads += x.pszHead;
                // The type written for an extra is a placeholder: on loading, ExtraId finds the
                // real id from the head.
                types += ",131";
                snprintf(sz, sizeof sz, ",%d", x.nWidth);
                widths += sz;
                styles += ",4096";
            }
    }
    out = heads + "\n" + types + "\n" + widths + "\n" + styles + "\n";
    BatchRow r;
    std::string extras[EXTRA_COUNT];
    std::vector<int> rows = BatchDisplayRows(t);
    // rows[i] is the physical row to read, while i is its place on screen. The lines follow the
    // screen order, so a sorted table is loaded back in its sorted order.
    for (int i = 0; i < (int)rows.size(); ++i) {
        int nRow = rows[i];
        if (WtReadRow(t, 0, nRow, &r) < 0) continue;
        out += "ROWDATA";
        for (size_t k = 0; k < cols.size(); ++k) {
            out += ',';
            out += CellText(t, *cols[k], r, i, (int)k);
            if (!strcasecmp(cols[k]->header, kAwayHead)) {
                ExtraValues(r, extras);
                for (const std::string& x : extras) {
                    out += ',';
                    out += x;
                }
            }
        }
        out += '\n';
    }
    return out;
}

bool SaveBatchLayout(HWND hWnd, const char* pszPath)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!t || !pszPath) return false;
    // The column settings are saved before the batch file and separately from it, so they are kept
    // even when writing the batch file then fails.
    WtSaveSettings(t, kTableSettings, 3);
    std::string text = BuildBatchFileText(t);
    // Text mode: CR LF on disk.
    return WriteFileReplacing(pszPath, "w", [&](FILE* f) { return fputs(text.c_str(), f) >= 0; });
}

bool SaveBatchFile(HWND hWnd, const char* pszName)
{
    BatchWindow* w = BatchWindowOf(hWnd);
    if (!pszName || !*pszName || !BatchTableOf(hWnd)) return false;
    char szName[BATCH_NAME_CHARS + 1];
    snprintf(szName, sizeof szName, "%s", pszName);
    for (char* c = szName; *c; ++c) *c = (char)toupper((unsigned char)*c);
    // This compares pointers, not text: only a caller passing the window's own buffer gets the
    // name upper-cased in place. The work is done on szName first, so the buffer is never
    // formatted onto itself.
    if (w && pszName == w->szBatchName) snprintf(w->szBatchName, sizeof w->szBatchName, "%s", szName);
    if (!IsBareFileName(szName)) return false;
    std::string path = PathOf(szName);
    bool ok = SaveBatchLayout(hWnd, path.c_str());
    if (!ok) {
        char msg[128];
        snprintf(msg, sizeof msg, "Unable to save batch file %s", path.c_str());
        LogEvent("%s", msg);
        ShowMessageBox(hWnd, msg, "Batch Order", MB_OK | MB_ICONERROR);
    }
    // The list is rebuilt after a failed write too, so it shows what is on disk.
    ListBatchFiles(GetDlgItem(hWnd, IDC_BE_FILES), szName);
    if (ok && w && (w->Prefs.bFlags & BATCH_PREF_BASKET)) KeepBatchAsBasket(BatchTableOf(hWnd), szName);
    return ok;
}

int KeepBatchAsBasket(tdWinTableRec* t, const char* pszName)
{
    if (!t || !pszName || !*pszName) return -1;
    // The index is read only after the basket was found or created, and the steps below use that
    // one index. A return of -1 further down leaves the basket in memory already changed.
    if (!FindBasket(pszName)) NewBasket(pszName);
    const int nIndex = CurrentBasket();
    ClearBasketEntries(nullptr);
    BatchRow r;
    for (int i = 0, n = BatchRowCount(t); i < n; ++i) {
        // Rows without a symbol carry no entry. Rows with the same symbol are not merged here: two
        // rows of 100 and 200 shares are passed on as two entries.
        if (WtReadRow(t, 0, i, &r) < 0 || !r.szSymbol[0]) continue;
        BasketEntry e = {};
        e.cInUse = 1;
        e.fQuantity = (float)r.Shares;
        snprintf(e.szSymbol, sizeof e.szSymbol, "%s", r.szSymbol);
        AddBasketEntry(e);
    }
    BasketHeader* h = BasketAt(nIndex);
    if (!h) return -1;
    h->nStartDay = BASKET_NEW_START_DAY;
    snprintf(h->szName, sizeof h->szName, "%s", pszName);
    // Saving comes before the history and the quote registration, so a basket that could not be
    // written is not offered as "#NAME".
    if (!SaveBasket(nIndex)) {
        LogEvent("Unable to save basket %s", pszName);
        return -1;
    }
    BuildBasketHistory(nIndex);
    h->cHistoryBuilt = 1;
    std::string symbol = std::string("#") + pszName;
    RegisterBasketCalc(symbol.c_str());
    RefreshBasketQuote(symbol.c_str());
    return nIndex;
}

int LoadBatchLayout(HWND hWnd, const char* pszPath, bool bQuiet, bool bRows)
{
    return LoadBatchTable(BatchTableOf(hWnd), hWnd, pszPath, bQuiet, bRows);
}

// Reads line by line through a small state machine: heads first, then types, then widths and
// styles, then rows. Each row is built in a local BatchRow, its record and algorithm text are
// completed, and only then is it added to the table. With bRows false the row lines are checked
// for their place but not stored.
int LoadBatchTable(tdWinTableRec* t, HWND hWnd, const char* pszPath, bool bQuiet, bool bRows)
{
    if (!t || !pszPath) return -1;
    if (bRows) {
        // The records must be freed while the rows still exist, since the rows hold the only
        // pointers to them. This happens before the file is opened, so a missing file returns 0
        // with the table emptied.
        FreeBatchRowAttachments(t);
        if (hWnd) UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
        WtClearRows(t, 0);
    }
    FILE* f = fopen(pszPath, "r");
    if (!f) return 0;
    std::vector<std::string> heads, typeTexts;
    std::vector<int> types;
    // 0 is nothing read, 1 heads, 2 types, 3 widths, 4 styles, 5 rows. A header line out of turn
    // is an error, including one after the first row.
    int nState = 0;
    bool bError = false, bAnyAlgoText = false;
    int nInstall = g_Host.nInstallType;
    char line[LINE_CHARS + 2];
    while (!bError && fgets(line, sizeof line, f)) {
        size_t n = strlen(line);
        bool bWhole = n && line[n - 1] == '\n';
        // fgets filled the buffer without reaching a newline. The remainder has to be consumed, or
        // it would come back as a line of its own with an unknown key.
        if (!bWhole && n == sizeof line - 1) {
            // An overlong line: the rest of it is dropped.
            int c;
            while ((c = fgetc(f)) != EOF && c != '\n') {}
        }
        if (n <= 1) continue;
        if (bWhole) line[--n] = 0;
        if (n && line[n - 1] == '\r') line[--n] = 0;
        std::vector<std::string> v = SplitFields(line);
        const std::string& key = v[0];
        if (key == "COLUMNHEAD") {
            if (nState != 0) { bError = true; break; }
            for (size_t i = 1; i < v.size(); ++i) heads.push_back(v[i].substr(0, HEAD_CHARS));
            nState = 1;
        } else if (key == "COLUMNTYPE") {
            if (nState != 1 || v.size() - 1 != heads.size()) { bError = true; break; }
            for (size_t i = 1; i < v.size(); ++i) {
                // An extra's id comes from its head. Otherwise a number is taken as it stands and
                // an empty type is 0; other text becomes -1 for the firm types, marking the column
                // for ConvertAlgoValue, which gets the text itself from typeTexts.
                int x = ExtraId(heads[i - 1]);
                const char* s = v[i].c_str();
                bool bNumeric = *s && strspn(s, "-0123456789") == strlen(s);
                if (!x) x = bNumeric || !*s ? atoi(s) : (IsFirmAlgoType(nInstall) ? -1 : atoi(s));
                types.push_back(x);
                typeTexts.push_back(v[i]);
            }
            nState = 2;
        } else if (key == "COLUMNWIDTH" || key == "COLUMNSTYLE") {
            int want = key == "COLUMNWIDTH" ? 2 : 3;
            if (nState != want || v.size() - 1 != heads.size()) { bError = true; break; }
            nState = want + 1;
        } else if (key == "ROWDATA") {
            // Only heads and types are required before a row; the width and style lines may be
            // absent. From here types, typeTexts and heads have equal length, which the indexing
            // by k - 1 below relies on.
            if (nState < 2) { bError = true; break; }
            nState = 5;
            if (!bRows) continue;
            // A line with too many values is an error, one with too few is accepted: the missing
            // cells keep the zeros of r.
            if (v.size() - 1 > heads.size()) { bError = true; break; }
            BatchRow r = {};
            r.iRowIndex = BatchRowCount(t) + 1;
            bool bValid = false;
            std::string algoText;
            bool bHasAlgoText = false;
            int nRow = BatchRowCount(t);
            for (size_t k = 1; k < v.size(); ++k) {
                const std::string& head = heads[k - 1];
                int nType = types[k - 1];
                if (ExtraId(head)) {
                    ReadExtra(r, nType, v[k], bValid, algoText);
                    if (nType == X_DATA && !v[k].empty()) bHasAlgoText = true;
                    continue;
                }
                // A head the table does not have is skipped, so a file with columns of another
                // layout still loads. This comes before the firm types' conversion, which
                // therefore also needs a matching table column.
                tdWtColumnRec* c = ColumnByHead(t, head);
                if (!c) continue;
                if (IsFirmAlgoType(nInstall) && (nType == -1 || nType == 125 || nType == 137 || nType == 140)) {
                    ConvertAlgoValue(r, typeTexts[k - 1], v[k], algoText);
                    continue;
                }
                StoreValue(t, r, *c, nType, v[k], nRow, (int)k - 1);
            }
            // Algorithm text on a row that got no record is dropped.
            if (!algoText.empty() && r.AwayOrder) InternText(r.AwayOrder, algoText);
            if (bHasAlgoText) bAnyAlgoText = true;
            // A row without a symbol is still added, as an empty row, but may not keep a record,
            // so it is freed here and the pointer cleared before the row is copied in.
            if (!r.szSymbol[0]) {
                free(r.AwayOrder);
                r.AwayOrder = nullptr;
            } else {
                TrimUpper(r.szSymbol);
            }
            int nAdded = WtAddRow(t, 0, &r, WT_POS_END);
            // Only a row that was added hands its record over to the table; for a refused one it
            // is still the loader's to free.
            if (nAdded < 0) {
                free(r.AwayOrder);
                continue;
            }
            if (tdWtRowStateRec* s = WtGetRowState(t, Pane(t), nAdded)) s->state &= ~0x10;
            // Asked only while no row so far has brought AlgoRouteData text of its own. The dialog
            // is offered up to three times until it ends with 6 or 7; after three other results
            // the row stays as it is.
            if (hWnd && IsFirmAlgoType(nInstall) && r.AwayOrder && !bAnyAlgoText) {
                int nEnd = 0;
                for (int tries = 0; tries < 3; ++tries) {
                    nEnd = EditBatchRowAlgo(hWnd, nAdded, 3);
                    if (nEnd == 6 || nEnd == 7) break;
                }
                if (nEnd == 7) {
                    // The row is read back so that the record freed is the one the table holds
                    // now, after the dialog. The result 7 removes this row and ends the load;
                    // earlier rows stay and the function still returns 0.
                    BatchRow d;
                    if (WtReadRow(t, 0, nAdded, &d) >= 0) free(d.AwayOrder);
                    WtDeleteRow(t, 0, nAdded);
                    break;
                }
            }
        }
    }
    fclose(f);
    // A format error is all or nothing: rows already added before the faulty line are removed too,
    // with their records freed first.
    if (bError) {
        if (!bQuiet) ShowMessageBox(hWnd, pszPath, "AN ERROR OCCURED WHILE READING", MB_OK | MB_ICONERROR);
        FreeBatchRowAttachments(t);
        if (hWnd) UnsubscribeAllQuotes(reinterpret_cast<intptr_t>(hWnd));
        WtClearRows(t, 0);
        return -1;
    }
    ResetBatchRowMarks(t, -1);
    return 0;
}

bool LoadBatchFile(HWND hWnd, const char* pszName)
{
    tdWinTableRec* t = BatchTableOf(hWnd);
    if (!t || !pszName || !*pszName || !IsBareFileName(pszName)) return false;
    HCURSOR hOld = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    // Stays set until the rows, quotes and route rules are done, so code called in between can
    // tell a load from the trader's edits through IsBatchLoading.
    s_bLoading = true;
    int rc = LoadBatchLayout(hWnd, PathOf(pszName).c_str(), false, true);
    LoadBatchCamLists();
    UpdateBatchAccountColumn(hWnd);
    int nRows = BatchRowCount(t);
    // An empty table follows from a refused file, a missing one or one without rows; all three
    // leave the trader ten blank rows to type in.
    if (!nRows) {
        AddBatchRows(hWnd, 10, false);
    } else {
        BatchRow r;
        for (int i = 0; i < nRows; ++i) {
            if (WtReadRow(t, 0, i, &r) < 0) continue;
            if (r.szSymbol[0]) {
                TrimUpper(r.szSymbol);
                WtWriteRow(t, 0, i, &r);
                SubscribeBatchRowQuote(hWnd, r.szSymbol, i);
            }
        }
        MarkBatchRows(t, false, -1);
    }
    tdWtCellPos pos = {};
    WtSetFocusCell(t, &pos);
    ListBatchFiles(GetDlgItem(hWnd, IDC_BE_FILES), pszName);
    ApplyRouteRulesToAllRows(t);
    SetDlgItemTextA(hWnd, IDC_BE_SHORTCODE, "");
    ShowWindow(t->hwnd, SW_SHOW);
    s_bLoading = false;
    SetCursor(hOld);
    // LoadBatchTable has reset the marks once, but the rows were written and marked again since,
    // so this has to come after those steps.
    ResetBatchRowMarks(t, -1);
    // Set and cleared with each load, so a later good load lifts the refusal. A missing file gives
    // rc 0 and counts as loaded.
    if (BatchWindow* w = BatchWindowOf(hWnd)) w->bLoadRefused = rc < 0;
    return rc == 0;
}
