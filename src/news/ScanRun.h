// The scan run: the current scan page (its block and ten criterion slots), the passes over the
// history store "US1.VFM" or over the previous pass's symbols, the page's result file
// ("<page>.sca"), the results' rows and the quote page "scan.qpa" made from them.
// Dependency rule: <windows.h>, toolkit, feed and charts headers and the scan criteria; never
// frame headers (the caller hands in the names table and the quote page header).
#ifndef KD_NEWS_SCANRUN_H
#define KD_NEWS_SCANRUN_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "news/ScanCriteria.h"

// The page block of a scan page file, and of the current page.
struct ScanPageBlock {
    int32_t anHead[6];          // 0: carried unchanged; initially 0, 87, 87, 119, 240, 119
    char szName[30];            // 24: initially "Scan Page "
    char szDescription[34];     // 54
    int32_t anSettings[15];     // 88: carried unchanged
    char szSource[80];          // 148: the history suffix scanned, or the playlist's file
};
static_assert(sizeof(ScanPageBlock) == 228, "ScanPageBlock");
static_assert(offsetof(ScanPageBlock, szName) == 24, "ScanPageBlock.szName");
static_assert(offsetof(ScanPageBlock, szDescription) == 54, "ScanPageBlock.szDescription");
static_assert(offsetof(ScanPageBlock, anSettings) == 88, "ScanPageBlock.anSettings");
static_assert(offsetof(ScanPageBlock, szSource) == 148, "ScanPageBlock.szSource");

enum { SCAN_PAGE_SLOTS = 10 };
// A ".scn" file: the page block and the ten slots.
struct ScanPageFile {
    ScanPageBlock page;
    ScanCriterion aSlots[SCAN_PAGE_SLOTS];
};
static_assert(sizeof(ScanPageFile) == 628, "ScanPageFile");
static_assert(offsetof(ScanPageFile, aSlots) == 228, "ScanPageFile.aSlots");

// One row of the results table "SCANWINTBL".
struct ScanWinRow {
    int32_t iRowIndex;
    char szTime[16];            // "Date Occured": never filled
    char szSymbol[32];
    float iValue1;
    float iValue2;
    float iValue3;
    char szDescript[64];
};
static_assert(sizeof(ScanWinRow) == 128, "ScanWinRow");
static_assert(offsetof(ScanWinRow, szTime) == 4, "ScanWinRow.szTime");
static_assert(offsetof(ScanWinRow, szSymbol) == 20, "ScanWinRow.szSymbol");
static_assert(offsetof(ScanWinRow, iValue1) == 52, "ScanWinRow.iValue1");
static_assert(offsetof(ScanWinRow, iValue2) == 56, "ScanWinRow.iValue2");
static_assert(offsetof(ScanWinRow, iValue3) == 60, "ScanWinRow.iValue3");
static_assert(offsetof(ScanWinRow, szDescript) == 64, "ScanWinRow.szDescript");

// The program-wide scan state.
extern ScanPageBlock g_ScanPage;
extern ScanCriterion g_ScanSlots[SCAN_PAGE_SLOTS];
extern int g_bScanDaily;          // the Scanning window's file-type radio buttons
extern int g_bScanIntraday;
extern int g_bScanChartResults;   // set by Chart Results
// The default history suffix (".US1" unless the start-up configuration gives another); the
// frame points it at its own.
extern const char* g_pszScanHistorySuffix;
// Lets pending window messages through between symbols (the frame's pump; null: none).
extern int (*g_pfnScanPump)();
// The page block's initial values.
void ResetScanPage();
// "Scan - <page name> [<description>]", trailing blanks of both removed.
std::string ScanPageCaption();

// The page's result file: the page name followed by ".sca" (false when that is no bare file
// name).
bool ScanResultFileName(char* pszOut, size_t cch);

// Reports the run's progress (the window's percent bar): the range, then positions.
struct ScanProgress {
    virtual void Range(int nCount) = 0;
    virtual void Position(int nPos) = 0;
    virtual ~ScanProgress() {}
};

// The number of records of "US1.VFM", or -1 when the store does not exist or does not open.
int CountScanStore();
// Runs one pass per used slot (each pass reports its own slot's results; later passes visit the
// symbols the pass before reported, under the first pass's suffix). hOwner owns the messages.
// Always 1.
int RunScan(HWND hOwner, ScanProgress* pProgress);
// The rows of a result file; false when it cannot be read (the rows are then empty). pNames: the
// 36 criterion names ("scan.tab"), or null.
bool ReadScanResults(const char* pszFile, char* const* pNames, std::vector<ScanWinRow>* pRows);
// Writes "scan.qpa" (upper-cased on disk): the quote page header (792 bytes, its word at 2 set to
// 788), the five chart state blocks, the count block, n empty entries and n cells of 99 bytes;
// then clears the chart state's overlay handles and its first ten marks. False when it cannot
// be written (a partial file is not left).
bool WriteScanQuotePage(const void* pHeader792, const std::vector<ScanWinRow>& rows);

#endif
