// Start-up resources: cursors, order-state bitmaps, work buffers and text tables; all created
// once by the initialisation and freed by the shutdown clean-up.
#include "frame/StartupResources.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

#include "frame/ViewParams.h"
#include "toolkit/MsgBox.h"

HCURSOR WaitCursor, SplitCursor, SizeNSCursor, SizeWECursor;
HBITMAP OrderStateBitmaps[kOrderStateBitmaps];
// Parallel to OrderStateBitmaps: a name's position is the index of its bitmap, so reordering this
// list changes which picture a state index shows.
const char* const kOrderStateBitmapNames[kOrderStateBitmaps] = {
    "CONFIRMED_ICON", "PARTFILL_ICON", "FILLED_ICON", "DONEFORDAY_ICON", "CANCELED_ICON",
    "REPLACED_ICON", "CANCELPENDING_ICON", "STOPPED_ICON", "REJECTED_ICON", "SUSPENDED_ICON",
    "PENDINGNEW_ICON", "CALCULATED_ICON", "EXPIRED_ICON", "ACCEPTBID_ICON", "PENDINGREPLACE_ICON"};

// Meant to run once. The predefined cursors are shared system objects, but each LoadBitmapA call
// creates a new bitmap that has to be deleted. A resource that cannot be loaded leaves a null
// handle, which is not reported here.
void LoadSharedCursorsAndBitmaps(HINSTANCE hInst) {
    WaitCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT));
    SplitCursor = LoadCursorA(hInst, "HO_SPLIT_CUR");
    SizeNSCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZENS));
    SizeWECursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE));
    for (int i = 0; i < kOrderStateBitmaps; ++i) OrderStateBitmaps[i] = LoadBitmapA(hInst, kOrderStateBitmapNames[i]);
}

// ---- work buffers ----

char* PopupText;
char* AlertStatusText;
char* SystemMsgText;
BYTE* FeedTextRecord;
BYTE* HistoryHeader;
BYTE* ChartSlotTable;
BYTE* ChartSeriesTable;
BYTE* ChartHistoryScratch;
BYTE* ChartDefaultsCopy;
BYTE* FeedLogonMsg;
BYTE* PurgeFilesMsg;
BYTE* BatchOrderScratch;
BYTE* AlertOptions;
BYTE* OrderFormScratch;
BYTE* DetailRowScratch;
BYTE* OrdersRowScratch;
BYTE* BatchRowScratch;
BYTE* PosTrackerRowScratch;
BYTE* PendingRowScratch;

// Takes the pointer variable's address as void**, so one table can fill and clear both the char*
// and the BYTE* globals; #name records the variable's own name.
#define KD_BUF(name, cb) {reinterpret_cast<void**>(&name), cb, #name}
const WorkBufferDef kWorkBuffers[] = {
    KD_BUF(PopupText, 1024),        KD_BUF(AlertStatusText, 128),     KD_BUF(SystemMsgText, 1024),
    KD_BUF(FeedTextRecord, 72),     KD_BUF(HistoryHeader, 24),        KD_BUF(ChartSlotTable, 2652),
    KD_BUF(ChartSeriesTable, 20448), KD_BUF(ChartHistoryScratch, 144), KD_BUF(ChartDefaultsCopy, 372),
    KD_BUF(FeedLogonMsg, 64),       KD_BUF(PurgeFilesMsg, 32),        KD_BUF(BatchOrderScratch, 496),
    KD_BUF(AlertOptions, 64),       KD_BUF(OrderFormScratch, 664),    KD_BUF(DetailRowScratch, 392),
    KD_BUF(OrdersRowScratch, 464),  KD_BUF(BatchRowScratch, 524),     KD_BUF(PosTrackerRowScratch, 192),
    KD_BUF(PendingRowScratch, 368),
};
#undef KD_BUF
// The header declares the array without a size, so other sources cannot use sizeof on it and need
// this count.
const int kWorkBufferCount = sizeof kWorkBuffers / sizeof kWorkBuffers[0];
// Checks only the arithmetic behind the two literals above; a changed entry size has to be edited
// in both places.
static_assert(51 * 52 == 2652 && 71 * 288 == 20448, "chart tables");

// The block stays locked for its whole life, so callers keep just the pointer; FreeGlobalPtr
// recovers the handle from it.
void* AllocGlobalZeroed(int cb) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cb);
    return h ? GlobalLock(h) : nullptr;
}

// Accepts null, which lets the clean-up functions run after a start-up that stopped half way.
void FreeGlobalPtr(void* p) {
    if (!p) return;
    HGLOBAL h = GlobalHandle(p);
    if (!h) return;
    GlobalUnlock(h);
    GlobalFree(h);
}

void AllocWorkBuffers() {
    // Buffers that already exist are skipped and keep their contents.
    for (int i = 0; i < kWorkBufferCount; ++i) {
        // Nothing can work without these: a failed allocation ends the start-up plainly rather
        // than leaving a null that some window would write through later.
        if (!*kWorkBuffers[i].ppBuffer) *kWorkBuffers[i].ppBuffer = AllocGlobalZeroed(kWorkBuffers[i].cb);
        if (!*kWorkBuffers[i].ppBuffer) {
            ShowMessageBox(nullptr, "Out of memory at start-up.", "Error", MB_OK | MB_ICONERROR);
            // Returns when an exit hook is installed, so the loop must be left explicitly. Buffers
            // allocated so far remain for FreeWorkBuffers.
            StartupExit(-1);
            return;
        }
        // The table entry is recognised by the address of its variable, which keeps the view
        // parameter blocks right after ChartSeriesTable even if entries move.
        if (kWorkBuffers[i].ppBuffer == reinterpret_cast<void**>(&ChartSeriesTable)) AllocViewParamBlocks();
    }
}

void FreeWorkBuffers() {
    for (int i = 0; i < kWorkBufferCount; ++i) {
        // Each pointer is cleared after the free, so a second call does nothing to the buffers and
        // AllocWorkBuffers can fill them again.
        FreeGlobalPtr(*kWorkBuffers[i].ppBuffer);
        *kWorkBuffers[i].ppBuffer = nullptr;
    }
    FreeViewParamBlocks();
}

// ---- exit hook ----

namespace {
StartupExitFn g_pfnStartupExit = nullptr;
StartupClockFn g_pfnStartupClock = nullptr;
}

void SetStartupExitHook(StartupExitFn pfn) { g_pfnStartupExit = pfn; }

// Does not return without a hook, but does with one, so callers still need a proper failure path
// after it.
void StartupExit(int nCode) {
    if (g_pfnStartupExit) g_pfnStartupExit(nCode);
    else ExitProcess(static_cast<UINT>(nCode));
}

// ---- text tables ----

char** IndicatorNames;
char** IndicatorParam1Labels;
char** IndicatorParam2Labels;
char** IndicatorParam3Labels;
char** IndicatorValueFormats;
char** AbbrevTable;
char** ScanNames1;
char** ScanNames;

const TextTableDef kStartupTextTables[8] = {
    {&IndicatorNames, "indic1.tab", 64, 70},        {&IndicatorParam1Labels, "ipar1.tab", 64, 70},
    {&IndicatorParam2Labels, "ipar2.tab", 64, 70},  {&IndicatorParam3Labels, "ipar3.tab", 64, 70},
    {&IndicatorValueFormats, "iform.tab", 64, 70},  {&AbbrevTable, "abrev.tab", 64, 70},
    {&ScanNames1, "scan1.tab", 36, 70},             {&ScanNames, "scan.tab", 36, 70},
};

// Pointers and text share one block, so a single FreeGlobalPtr on the result releases everything.
// Lines beyond nCount are ignored, and rows the file does not reach stay empty strings because the
// block starts zeroed.
char** LoadTextTable(const char* pszFile, int nCount, int nWidth) {
    // Read-only: the tables are never written, and an installation may ship them read-only.
    FILE* f = fopen(pszFile, "rt");
    if (!f) {
        ShowMessageBox(nullptr, pszFile, "Missing File(s)", MB_OK);
        StartupExit(0);
        return nullptr;
    }
    // A width of 1 would leave room for the terminator alone.
    if (nCount <= 0 || nWidth <= 1) {
        fclose(f);
        return nullptr;
    }
    char** pTable = static_cast<char**>(AllocGlobalZeroed(nCount * (nWidth + 4)));
    if (!pTable) {
        fclose(f);
        return nullptr;
    }
    char* pFields = reinterpret_cast<char*>(pTable + nCount);
    // Row i starts i * nWidth bytes into the text area: with width 70, row 2 is at offset 140.
    for (int i = 0; i < nCount; ++i) pTable[i] = pFields + i * nWidth;
    char szLine[256];
    int n = 0;
    while (n < nCount && fgets(szLine, sizeof szLine, f)) {
        // Cuts before trimming, so leading blanks count towards the width. For width 70 the
        // terminator goes to index 69, and the copy below, terminator included, fits the field.
        // The cap of 255 keeps the index inside szLine.
        szLine[nWidth - 1 < 255 ? nWidth - 1 : 255] = 0;
        char* p = szLine;
        while (*p && isspace(static_cast<unsigned char>(*p))) ++p;
        // Trailing white space includes the newline that fgets keeps.
        size_t m = strlen(p);
        while (m > 0 && isspace(static_cast<unsigned char>(p[m - 1]))) p[--m] = 0;
        memcpy(pTable[n], p, m + 1);
        ++n;
    }
    fclose(f);
    return pTable;
}

// Stops at the first table that fails; those loaded before it stay allocated until
// FreeStartupTextTables.
bool LoadStartupTextTables() {
    for (const TextTableDef& d : kStartupTextTables) {
        *d.pppTable = LoadTextTable(d.pszFile, d.nLines, d.nWidth);
        if (!*d.pppTable) return false;
    }
    return true;
}

void FreeStartupTextTables() {
    for (const TextTableDef& d : kStartupTextTables) {
        FreeGlobalPtr(*d.pppTable);
        *d.pppTable = nullptr;
    }
}

// ---- system date ----

void SetStartupClock(StartupClockFn pfn) { g_pfnStartupClock = pfn; }

bool GetStartupLocalDate(int* pnYear, int* pnMonth, int* pnDay) {
    __time64_t t = g_pfnStartupClock ? g_pfnStartupClock() : _time64(nullptr);
    // Also catches the -1 that _time64 returns on failure.
    if (t < 0) return false;
    struct tm* p = _localtime64(&t);
    if (!p) return false;
    // tm_year counts from 1900 and tm_mon from 0, so 99 and 0 become 1999 and 1. Each output
    // pointer may be null.
    if (pnYear) *pnYear = p->tm_year + 1900;
    if (pnMonth) *pnMonth = p->tm_mon + 1;
    if (pnDay) *pnDay = p->tm_mday;
    return true;
}

// ---- history file names ----

void VfmFileNameFromSuffix(const char* pszSuffix, char* pszOut) {
    if (!pszOut) return;
    // The output is made empty first, so a null suffix yields an empty string.
    pszOut[0] = 0;
    if (!pszSuffix) return;
    char sz[32];
    lstrcpynA(sz, pszSuffix, sizeof sz);
    // Blanks everything up to and including the first dot, and the trim below removes it: "*.US1"
    // becomes "  US1", then "US1". Text without a dot is kept whole.
    if (char* pDot = strchr(sz, '.'))
        for (char* p = sz; p <= pDot; ++p) *p = ' ';
    char* p = sz;
    while (*p && isspace(static_cast<unsigned char>(*p))) ++p;
    size_t n = strlen(p);
    while (n > 0 && isspace(static_cast<unsigned char>(p[n - 1]))) --n;
    // Eight characters, ".VFM" and the terminator make 13 bytes, which fit szOut and the caller's
    // 16. "*.LONGSUFFIX" gives "LONGSUFF.VFM".
    if (n > 8) n = 8;
    char szOut[16];
    memcpy(szOut, p, n);
    szOut[n] = 0;
    strcat(szOut, ".VFM");
    char* q = szOut;
    while (*q && isspace(static_cast<unsigned char>(*q))) ++q;
    n = strlen(q);
    while (n > 0 && isspace(static_cast<unsigned char>(q[n - 1]))) --n;
    memcpy(pszOut, q, n);
    pszOut[n] = 0;
}
