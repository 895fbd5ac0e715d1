// Start-up resources of the initialisation: the shared cursors and order-state bitmaps, the
// global work buffers, the eight start-up text tables, the system date check and the history
// file name helper.
// Dependency rule: as Frame.h.
#ifndef KD_FRAME_STARTUPRESOURCES_H
#define KD_FRAME_STARTUPRESOURCES_H

#include <windows.h>
#include <stdint.h>

// ---- shared cursors and the order-state bitmaps ----
extern HCURSOR WaitCursor, SplitCursor, SizeNSCursor, SizeWECursor;
enum { kOrderStateBitmaps = 15 };
extern HBITMAP OrderStateBitmaps[kOrderStateBitmaps];
extern const char* const kOrderStateBitmapNames[kOrderStateBitmaps];
void LoadSharedCursorsAndBitmaps(HINSTANCE hInst);

// ---- global work buffers (zero-filled, start-up to exit) ----
extern char* PopupText;            // 1,024
extern char* AlertStatusText;      // 128
extern char* SystemMsgText;        // 1,024
extern BYTE* FeedTextRecord;       // 72
extern BYTE* HistoryHeader;        // 24
extern BYTE* ChartSlotTable;       // 2,652: 51 entries of 52
extern BYTE* ChartSeriesTable;     // 20,448: 71 entries of 288
extern BYTE* ChartHistoryScratch;  // 144
extern BYTE* ChartDefaultsCopy;    // 372
extern BYTE* FeedLogonMsg;         // 64: the server's logon block (message 60), sent back as 20
extern BYTE* PurgeFilesMsg;        // 32: a whole message 112 or 113
extern BYTE* BatchOrderScratch;    // 496
extern BYTE* AlertOptions;         // 64
extern BYTE* OrderFormScratch;     // 664
extern BYTE* DetailRowScratch;     // 392
extern BYTE* OrdersRowScratch;     // 464
extern BYTE* BatchRowScratch;      // 524
extern BYTE* PosTrackerRowScratch; // 192
extern BYTE* PendingRowScratch;    // 368
struct WorkBufferDef {
    void** ppBuffer;
    int cb;
    const char* pszName;
};
// In allocation order; the view parameter blocks are allocated between ChartSeriesTable and
// ChartHistoryScratch (AllocWorkBuffers takes care of it).
extern const WorkBufferDef kWorkBuffers[];
extern const int kWorkBufferCount;
// A zero-filled, locked block of global memory; freed with FreeGlobalPtr.
void* AllocGlobalZeroed(int cb);
void FreeGlobalPtr(void* p);
void AllocWorkBuffers();
void FreeWorkBuffers();

// ---- text tables ----
// count x (width + 4) bytes: count pointers, then count fields of width characters. A missing
// (or unreadable) file shows its name under "Missing File(s)" and ends the program with exit
// code 0 (through the start-up exit hook; null when the hook returns).
char** LoadTextTable(const char* pszFile, int nCount, int nWidth);
extern char** IndicatorNames;
extern char** IndicatorParam1Labels;
extern char** IndicatorParam2Labels;
extern char** IndicatorParam3Labels;
extern char** IndicatorValueFormats;
extern char** AbbrevTable;
extern char** ScanNames1;
extern char** ScanNames;
struct TextTableDef {
    char*** pppTable;
    const char* pszFile;
    int nLines, nWidth;
};
extern const TextTableDef kStartupTextTables[8];
bool LoadStartupTextTables(); // false when one was missing and the exit hook returned
void FreeStartupTextTables();

// The start-up's "end the program now" (ExitProcess); tests replace it with one that returns.
typedef void (*StartupExitFn)(int nCode);
void SetStartupExitHook(StartupExitFn pfn);
void StartupExit(int nCode);

// ---- system date ----
// The clock of the date check, seconds since 1 January 1970 UTC (64 bits, so 2038 is no limit);
// tests replace it. Null restores the system clock.
typedef int64_t (*StartupClockFn)();
void SetStartupClock(StartupClockFn pfn);
// Converts the clock to the local date; false (and nothing written) for a time before 1970 or
// one the calendar cannot convert.
bool GetStartupLocalDate(int* pnYear, int* pnMonth, int* pnDay);

// "*" + a market suffix beginning with '.' to its history file name: "*.US1" gives "US1.VFM".
void VfmFileNameFromSuffix(const char* pszSuffix, char* pszOut); // pszOut: 16 bytes

#endif
