// The history record files: the table of open history stores ("US1.VFM", "BB0.VFM", a file a
// server names), the history information record that heads every series, and the loaders of
// daily, intraday and time-and-sales series for the charts, the studies and the baskets.
// Dependency rule: the C runtime, <windows.h>, toolkit and feed headers and VfmBars.h; never
// frame headers (the chart request goes out through the link layer's framed sender).
#ifndef KD_CHARTS_HISTORYFILES_H
#define KD_CHARTS_HISTORYFILES_H

#include <stddef.h>
#include <stdint.h>

#include "charts/VfmBars.h"
#include "feed/Feed.h"
#include "toolkit/VfmFile.h"
#include "toolkit/VfmPack.h"

// ---- records
// The history information record (224 bytes unpacked): stored at the head of every series and
// sent by the history server, both packed with kHistoryInfoLayout.
struct HistoryInfoRec {
    uint16_t wKind;                   // 0 when stored
    uint16_t wLength;                 // 220 when stored
    uint16_t wDisplay;                // the series header's word 6 (as a float)
    uint16_t awSpare6[3];
    uint32_t uSpare12;
    uint32_t uScale;                  // the series header's word 2; the N-minute scale (0: 1)
    uint32_t auSpare20[2];
    uint32_t uFormat;                 // price format code, normalised on receipt; header word 5
    uint32_t auSpare32[19];
    char szText108[20];
    char szText128[16];
    char szSymbol[16];                // the load block's symbol
    char szText160[4];
    char szExchange[6];               // the load block's text at 123
    char szText170[6];
    char szText176[8];
    char szDescription[40];           // the load block's description
};
static_assert(sizeof(HistoryInfoRec) == 224, "HistoryInfoRec");
static_assert(offsetof(HistoryInfoRec, wDisplay) == 4, "HistoryInfoRec.wDisplay");
static_assert(offsetof(HistoryInfoRec, uSpare12) == 12, "HistoryInfoRec.uSpare12");
static_assert(offsetof(HistoryInfoRec, uScale) == 16, "HistoryInfoRec.uScale");
static_assert(offsetof(HistoryInfoRec, uFormat) == 28, "HistoryInfoRec.uFormat");
static_assert(offsetof(HistoryInfoRec, szText108) == 108, "HistoryInfoRec.szText108");
static_assert(offsetof(HistoryInfoRec, szText128) == 128, "HistoryInfoRec.szText128");
static_assert(offsetof(HistoryInfoRec, szSymbol) == 144, "HistoryInfoRec.szSymbol");
static_assert(offsetof(HistoryInfoRec, szText160) == 160, "HistoryInfoRec.szText160");
static_assert(offsetof(HistoryInfoRec, szExchange) == 164, "HistoryInfoRec.szExchange");
static_assert(offsetof(HistoryInfoRec, szText170) == 170, "HistoryInfoRec.szText170");
static_assert(offsetof(HistoryInfoRec, szText176) == 176, "HistoryInfoRec.szText176");
static_assert(offsetof(HistoryInfoRec, szDescription) == 184, "HistoryInfoRec.szDescription");
enum { HISTORY_INFO_STORED_LENGTH = 220 };

// A history file name message (25, 28, 87, 107) unpacked: a name and a suffix.
struct HistoryFileName {
    VfmRecordHeader head;
    char szName[20];
    char szSuffix[12];
};
static_assert(sizeof(HistoryFileName) == 36, "HistoryFileName");
static_assert(offsetof(HistoryFileName, szName) == 4, "HistoryFileName.szName");
static_assert(offsetof(HistoryFileName, szSuffix) == 24, "HistoryFileName.szSuffix");

// The packing layouts: a count, then the widths (negative: a text of that many bytes).
extern const VfmLayout kHistoryInfoLayout[37];
extern const VfmLayout kHistoryFileNameLayout[3];

// The series load block the loaders share: the symbol they read, the texts they write back.
struct SeriesLoadBlock {
    uint8_t abSpare0[55];
    char szSymbol[32];                // 31 characters
    char szDescription[36];           // 35 characters: the text at 123 follows
    char szText123[9];                // 6 characters
    int32_t nBarLimit;
};
static_assert(sizeof(SeriesLoadBlock) == 136, "SeriesLoadBlock");
static_assert(offsetof(SeriesLoadBlock, szSymbol) == 55, "SeriesLoadBlock.szSymbol");
static_assert(offsetof(SeriesLoadBlock, szDescription) == 87, "SeriesLoadBlock.szDescription");
static_assert(offsetof(SeriesLoadBlock, szText123) == 123, "SeriesLoadBlock.szText123");
static_assert(offsetof(SeriesLoadBlock, nBarLimit) == 132, "SeriesLoadBlock.nBarLimit");
extern SeriesLoadBlock g_SeriesLoad;

// The chart request block: the feed request the loaders fill so that a caller can ask the
// server for what is missing (kind 11 history; 40, 41, 42 tick, bid/ask, time and sales).
extern tdRequestRec g_ChartRequest;
// The series suffix of the chart request (".US1", ".BB0", ".PP0"): text at 84.
inline const char* CurrentSeriesSuffix() { return g_ChartRequest.szText2; }
// Fills the chart request block: kind, symbol, the first and last day and time held, the period
// code; the suffix stays the current one.
void FillChartRequest(int nKind, const char* pszSymbol, uint32_t uFirstDay, uint32_t uLastDay, uint32_t uFirstTime,
                      uint32_t uLastTime, int nPeriod);

// The object a loaded series is kept in: the bar array at byte 24, replaced by each load.
struct SeriesDescriptor {
    uint8_t abSpare0[24];
    VfmBar* pBars;
    uint8_t abSpare28[4];
};
static_assert(offsetof(SeriesDescriptor, pBars) == 24, "SeriesDescriptor.pBars");
// Frees the descriptor's array (null after).
void FreeSeriesOf(SeriesDescriptor* pSeries);

// ---- the table of open history files
enum { HISTORY_DB_ENTRIES = 50, HISTORY_DB_NAME_CHARS = 15 };
// The file that holds a series (or the file a name names), opened and kept on first use; the
// default "US1.VFM" for a name that makes no bare file name of 15 characters or fewer, for a
// file that cannot be opened and when the table is full ("Too many Dbases"). File names
// compare ignoring case. Null only when not even the default opens.
VfmFile* OpenHistoryDb(const char* pszName);
// The file name a series name maps to ("" when refused); for the tests and the log.
bool HistoryDbFileName(const char* pszName, char* pszOut, int cchOut);
// Closes every file of the table and forgets it; the next open starts with "US1.VFM" again.
// Called at exit and by the connection code before it deletes "US1.VFM" and "TOS.VFM".
void CloseHistoryDbs();
// Files now in the table (0 before the first open).
int OpenHistoryDbCount();
// A symbol's time-and-sales store: its first character + "TOS.VFM"; null for a symbol that
// makes no bare file name.
VfmFile* OpenTosDb(const char* pszSymbol);

// ---- loaders
// The series, its header record unpacked into pInfo (may be null); the newest bar brought up to
// the quote's last price (mode 1 also its volume); other modes append the symbol's cached live
// bars. Null when the name is empty, no file or record is had, or the series holds no bar.
VfmBar* LoadHistorySeries(const char* pszName, HistoryInfoRec* pInfo, int nMode);
// Loads the load block's symbol into the descriptor (an empty series without history; the
// texts of the block and the header words filled). 0, -1 only when memory is short.
int LoadSymbolHistory(SeriesDescriptor* pSeries, int nMode, SeriesLoadBlock* pBlock);
// The symbol's ".USI" series folded into bars of nMinutes; fills the chart request (kind 11).
int LoadIntradaySeries(SeriesDescriptor* pSeries, int nMode, SeriesLoadBlock* pBlock, int nMinutes,
                       uint32_t uStartTime, bool bRegularHours);
// Tick (6), bid/ask (7) or time-and-sales (8) bars from the symbol's time-and-sales store; a
// missing record is created and asked for (request 40, 41 or 42).
int LoadTosSeries(SeriesDescriptor* pSeries, int nType, SeriesLoadBlock* pBlock);
// Bars of a time-and-sales record of the file (its whole bytes read, bounded by the file's size).
int LoadSeriesFromRecords(SeriesDescriptor* pSeries, VfmFile* pFile, VfmRecord* pRecord, int nSymbol, int nType);
// The tick count the time-and-sales series keep (1000 until set).
extern int g_nTosTickCount;
// Today's day number for time-and-sales bars; tests may fix it.
extern int (*g_pfnTodayDayNumber)();

// The study series loader: period 100 daily, 101 weekly, 102 monthly, 104 N-minute, 105 tick,
// 106 bid/ask, 107 time and sales; mode 2 turns the series into percent changes from a base bar
// (its close through pfBase). 0.
int LoadStudySeries(SeriesDescriptor* pSeries, const char* pszSymbol, int nPeriod, int nMaxBars, bool bBaseByDay,
                    int nStartDay, int nMode, int nMinutes, uint32_t uStartTime, int nStartDayMinutes, int,
                    int, float* pfBase, bool bAfterHours);
// The cached series' loader in the program: the newest nMax bars of the symbol's series of the
// period (nBarSize minutes for intraday, all hours) in a new VfmAllocBars array; null without bars.
VfmBar* LoadCachedSeriesFromHistory(const char* pszSymbol, int nPeriod, int nBarSize, int nMax);

// ---- the history downloads (the quote pump's messages)
// Installs the handlers of messages 25, 27, 28, 30, 48, 49, 87, 105, 106, 107 and 111.
void InstallHistoryPumpHandlers();
// The record name of a series either stream is downloading ("" when none).
const char* HistoryDownloadName();
// True when either stream downloads pszName or a series of the symbol pszName.
bool IsHistoryDownloading(const char* pszKey, const char* pszSymbol);
// The handlers, each given the whole message (type, length, body) and its byte count.
int BeginHistoryFile(const char* pMsg, int cbMsg);
int BeginHistoryFile2(const char* pMsg, int cbMsg);
int StoreHistoryInfo(const char* pMsg, int cbMsg);
int StoreHistoryInfo2(const char* pMsg, int cbMsg);
int AppendHistoryBars(const char* pMsg, int cbMsg);
int AppendHistoryBars2(const char* pMsg, int cbMsg);
int EndHistoryFile(const char* pMsg, int cbMsg);
int EndHistoryFile2(const char* pMsg, int cbMsg);
int OnHistoryCount(const char* pMsg, int cbMsg);
int OnHistoryProgress(const char* pMsg, int cbMsg);
int StoreHistoryRecords(const char* pMsg, int cbMsg);
void ReportInvalidChartData(int nSymbol, int nStream);
// Normalises a price format code as the download stores it (3 -> 768, 12 -> 6, 0 -> 24).
uint32_t NormaliseHistoryFormat(uint32_t uFormat);
// Forgets both streams and the download state (tests; a new login).
void ResetHistoryDownloads();
// The history parts received while the connection window was open (its Charts count shows it).
int HistoryPartCount();
// The mini-chart reply of message 48 (80 bytes or more), the chart windows' entry point.
void StoreMiniChartHistory(const char* pMsg, int cbMsg);

#endif
