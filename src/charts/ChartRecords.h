// The fixed-size records that describe a chart (its header, study slots, overlays, pen block and
// the names and reserved table carried with them), the program's one shared set of chart
// defaults, the file "Chart.def" and the cached series of the formula functions.
// Dependency rule: includes <windows.h> and charts headers; never frame headers (the frame
// points the shared header and pen block at its own buffers with SetChartDefaultBuffers).
#ifndef KD_CHARTS_CHARTRECORDS_H
#define KD_CHARTS_CHARTRECORDS_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "charts/ChartState.h"
#include "charts/HistoryFiles.h"
#include "charts/VfmBars.h"

// ChartBar is the store's 32-byte bar (VfmBar): day, packed time, open, high, low, close,
// volume, open interest. Element 0 of a bar array holds the count in its first word.
static_assert(sizeof(ChartBar) == 32, "ChartBar");
static_assert(offsetof(ChartBar, fClose) == 20, "ChartBar.close");
static_assert(offsetof(ChartBar, fVolume) == 24, "ChartBar.volume");
static_assert(offsetof(ChartBar, fExtra) == 28, "ChartBar.openInterest");
static_assert(sizeof(SeriesDescriptor) == 32, "SeriesDescriptor");

enum {
    CHART_PERIOD_DAILY = 100, CHART_PERIOD_WEEKLY = 101, CHART_PERIOD_MONTHLY = 102,
    CHART_PERIOD_INTRADAY = 104, CHART_PERIOD_TICK = 105, CHART_PERIOD_BIDASK = 106, CHART_PERIOD_TAS = 107,
};

#pragma pack(push, 1)
struct ChartHeader {
    SeriesDescriptor mainSeries;    // run time
    uint8_t ab32[4];
    uint8_t bGridLines;             // 36
    uint8_t b37;
    uint8_t bPriceLegend;           // 38
    uint8_t bShowPrice;             // 39: 0 shows the studies only
    uint8_t bMajorDates;            // 40
    uint8_t bMinorDates;            // 41
    uint8_t bTitleBar;              // 42
    uint8_t bStatusInfo;            // 43
    uint8_t bChartType;             // 44: 0 line, 2 OHLC, 4 HLC, 8 candles, 10 point and figure
    uint8_t bScale;                 // 45
    uint8_t bScaling;               // 46: 0 price, 2 percent change
    uint8_t ab47[5];
    int32_t nPeriod;                // 52
    int32_t nBarSize;               // 56
    int32_t nPrePost;               // 60
    uint8_t abLoader0[2];           // 64: loader block (36 bytes to 100)
    uint8_t bPaneShare;             // 66: study-pane height in percent (10 to 250)
    uint8_t abLoader3[5];
    int32_t nExtraPricePanes;       // 72
    uint8_t abStatusFlags[11];      // 76
    uint8_t abLoader87[9];
    float fBase;                    // 96: percent-scaling base (0 = the first price)
    int32_t anLoaderArgs[5];        // 100 to 116; 104 is the intraday time origin (packed)
    uint8_t bLoaderArg;             // 120
    uint8_t ab121[3];
    int32_t anPointFigure[2];       // 124: the two point-and-figure values; the second is the box
    int32_t nPriceField;            // 132
    uint8_t abProperties[144];      // 136: colours, styles, font of the Chart Property page
    uint32_t uPenBlockRef;          // 280: the chart's pen block; 0xFEEDBEEF when stored
    uint8_t ab284[8];
    LOGFONTA font;                  // 292
    int32_t nZoomSteps;             // 352
    int32_t nFillRegion;            // 356
    int32_t nPaneOption;            // 360
    uint16_t uVisibleBars;          // 364: 1 to 8500
    uint8_t bFlags;                 // 366: bit 0 two-decimal prices
    uint8_t b367;
    int32_t nMouseDown;             // 368: run time
};
#pragma pack(pop)
static_assert(sizeof(ChartHeader) == 372, "ChartHeader");
static_assert(offsetof(ChartHeader, bGridLines) == 36, "ChartHeader.36");
static_assert(offsetof(ChartHeader, bShowPrice) == 39, "ChartHeader.39");
static_assert(offsetof(ChartHeader, bChartType) == 44, "ChartHeader.44");
static_assert(offsetof(ChartHeader, bScaling) == 46, "ChartHeader.46");
static_assert(offsetof(ChartHeader, nPeriod) == 52, "ChartHeader.period");
static_assert(offsetof(ChartHeader, nBarSize) == 56, "ChartHeader.barSize");
static_assert(offsetof(ChartHeader, nPrePost) == 60, "ChartHeader.prePost");
static_assert(offsetof(ChartHeader, abLoader0) == 64, "ChartHeader.loader");
static_assert(offsetof(ChartHeader, bPaneShare) == 66, "ChartHeader.paneShare");
static_assert(offsetof(ChartHeader, nExtraPricePanes) == 72, "ChartHeader.72");
static_assert(offsetof(ChartHeader, abStatusFlags) == 76, "ChartHeader.76");
static_assert(offsetof(ChartHeader, fBase) == 96, "ChartHeader.base");
static_assert(offsetof(ChartHeader, anLoaderArgs) == 100, "ChartHeader.100");
static_assert(offsetof(ChartHeader, bLoaderArg) == 120, "ChartHeader.120");
static_assert(offsetof(ChartHeader, anPointFigure) == 124, "ChartHeader.pointFigure");
static_assert(offsetof(ChartHeader, nPriceField) == 132, "ChartHeader.132");
static_assert(offsetof(ChartHeader, abProperties) == 136, "ChartHeader.properties");
static_assert(offsetof(ChartHeader, uPenBlockRef) == 280, "ChartHeader.penRef");
static_assert(offsetof(ChartHeader, font) == 292, "ChartHeader.font");
static_assert(offsetof(ChartHeader, nZoomSteps) == 352, "ChartHeader.352");
static_assert(offsetof(ChartHeader, nFillRegion) == 356, "ChartHeader.356");
static_assert(offsetof(ChartHeader, nPaneOption) == 360, "ChartHeader.360");
static_assert(offsetof(ChartHeader, uVisibleBars) == 364, "ChartHeader.visibleBars");
static_assert(offsetof(ChartHeader, bFlags) == 366, "ChartHeader.flags");
static_assert(offsetof(ChartHeader, nMouseDown) == 368, "ChartHeader.368");
enum { kChartPropertyBlockBytes = 144, kChartPropertyOffset = 136 };

// The brush and six pens the chart library draws a chart with (108 bytes). The program's shared
// one is the frame's 108-byte ChartPropertyBlock.
struct ChartPenBlock {
    LOGBRUSH brush;
    LOGPEN pens[6];
};
static_assert(sizeof(ChartPenBlock) == 108, "ChartPenBlock");
static_assert(offsetof(ChartPenBlock, pens) == 12, "ChartPenBlock.pens");
static_assert(offsetof(ChartPenBlock, pens[5]) == 92, "ChartPenBlock.pens5");

struct ChartStudySlot {
    int32_t nInUse;
    int32_t nStudy;
    int32_t nMaKind;
    int32_t nPriceField;
    int32_t nLines;                 // 16: 1 to 4
    int32_t nPane;                  // 20
    int32_t n24;
    int32_t nBandHigh;              // 28
    int32_t nBandLow;               // 32
    int32_t anLineKind[4];          // 36
    int32_t anLineStyle[4];         // 52
    int32_t anParam[3];             // 68
    int32_t nParam4;                // 80
    LOGPEN pens[4];                 // 84
    int32_t nPaneOption;            // 148
    uint32_t uResultRef;            // 152: run time
    char aszNames[4][15];           // 156
    uint32_t auSeriesObj[4];        // 216: run time
    uint32_t uTitleRef;             // 232: run time
    SeriesDescriptor result;        // 236: run time
    char szSecondSymbol[20];        // 268
};
static_assert(sizeof(ChartStudySlot) == 288, "ChartStudySlot");
static_assert(offsetof(ChartStudySlot, anLineKind) == 36, "ChartStudySlot.36");
static_assert(offsetof(ChartStudySlot, anParam) == 68, "ChartStudySlot.68");
static_assert(offsetof(ChartStudySlot, pens) == 84, "ChartStudySlot.pens");
static_assert(offsetof(ChartStudySlot, nPaneOption) == 148, "ChartStudySlot.148");
static_assert(offsetof(ChartStudySlot, uResultRef) == 152, "ChartStudySlot.result");
static_assert(offsetof(ChartStudySlot, aszNames) == 156, "ChartStudySlot.names");
static_assert(offsetof(ChartStudySlot, uTitleRef) == 232, "ChartStudySlot.title");
static_assert(offsetof(ChartStudySlot, result) == 236, "ChartStudySlot.236");
static_assert(offsetof(ChartStudySlot, szSecondSymbol) == 268, "ChartStudySlot.secondSymbol");
enum { kChartStudySlots = 71, kChartStoredSlots = 70 };

struct ChartOverlay {
    uint8_t ab0[8];
    int32_t nInUse;                 // 8
    uint8_t ab12[8];
    int32_t nPane;                  // 20
    uint32_t uSymbolRef;            // 24: run time
    LOGPEN pen;                     // 28 (colour at 40)
    SeriesDescriptor series;        // 44: run time (bars at 68)
    float fBase;                    // 76
    uint32_t uSeriesObj;            // 80: run time
};
static_assert(sizeof(ChartOverlay) == 84, "ChartOverlay");
static_assert(offsetof(ChartOverlay, nInUse) == 8, "ChartOverlay.inUse");
static_assert(offsetof(ChartOverlay, pen) == 28, "ChartOverlay.pen");
static_assert(offsetof(ChartOverlay, pen.lopnColor) == 40, "ChartOverlay.colour");
static_assert(offsetof(ChartOverlay, series) == 44, "ChartOverlay.series");
static_assert(offsetof(ChartOverlay, fBase) == 76, "ChartOverlay.base");
enum { kChartOverlays = 10 };

struct ChartOverlayNames {
    char aszNames[kChartOverlays][20];
    uint8_t abTail[20];             // carried as it stands
};
static_assert(sizeof(ChartOverlayNames) == 220, "ChartOverlayNames");

struct ChartReservedRecord {
    uint8_t ab[48];
    uint32_t uRef;                  // run time: cleared before writing and after loading
};
static_assert(sizeof(ChartReservedRecord) == 52, "ChartReservedRecord");
enum { kChartReservedRecords = 50 };

// The named view of a ChartStateBlock: the same 24,300 bytes.
struct ChartStateRecords {
    ChartHeader header;
    ChartStudySlot slots[kChartStoredSlots];
    ChartOverlay overlays[kChartOverlays];
    ChartReservedRecord reserved[kChartReservedRecords];
    ChartOverlayNames names;
    ChartPenBlock pens;
};
static_assert(sizeof(ChartStateRecords) == sizeof(ChartStateBlock), "ChartStateRecords");
static_assert(offsetof(ChartStateRecords, slots) == offsetof(ChartStateBlock, abPart1), "ChartStateRecords.slots");
static_assert(offsetof(ChartStateRecords, overlays) == offsetof(ChartStateBlock, abPart2), "ChartStateRecords.overlays");
static_assert(offsetof(ChartStateRecords, reserved) == offsetof(ChartStateBlock, abOverlays), "ChartStateRecords.reserved");
static_assert(offsetof(ChartStateRecords, names) == offsetof(ChartStateBlock, abPart4), "ChartStateRecords.names");
static_assert(offsetof(ChartStateRecords, pens) == offsetof(ChartStateBlock, abExtra), "ChartStateRecords.pens");
inline ChartStateRecords* StateRecords(ChartStateBlock* p) { return reinterpret_cast<ChartStateRecords*>(p); }
inline const ChartStateRecords* StateRecords(const ChartStateBlock* p)
{
    return reinterpret_cast<const ChartStateRecords*>(p);
}

#pragma pack(push, 2)
struct ChartHotKeyRec {
    uint16_t u0;
    uint16_t uSize;                 // 2: always 64
    uint16_t auAction[25];          // 4 to 52: one word per action
    uint16_t au54[3];
    uint32_t uMinutes;              // 60: intraday bar size
};
#pragma pack(pop)
static_assert(sizeof(ChartHotKeyRec) == 64, "ChartHotKeyRec");
static_assert(offsetof(ChartHotKeyRec, uSize) == 2, "ChartHotKeyRec.size");
static_assert(offsetof(ChartHotKeyRec, auAction) == 4, "ChartHotKeyRec.actions");
static_assert(offsetof(ChartHotKeyRec, uMinutes) == 60, "ChartHotKeyRec.minutes");

struct MiniChartPoint {
    int32_t nKey;                   // minute of day, or day index
    int32_t nValue;                 // price x 1000, or volume
};
struct MiniChartSeries {
    int32_t nFirst;                 // intraday: highest; daily: lowest
    int32_t nSecond;                // intraday: lowest; daily: highest
    int32_t nPoints;
    int32_t nEarliestMinute;
    MiniChartPoint points[30];
};
static_assert(sizeof(MiniChartSeries) == 256, "MiniChartSeries");
static_assert(offsetof(MiniChartSeries, points) == 16, "MiniChartSeries.points");

// ---- the shared chart defaults
struct ChartDefaultRecords {
    ChartHeader fileHeader;         // what "Chart.def" held; the chart opener copies it
    uint8_t abProperties[kChartPropertyBlockBytes];
    ChartStudySlot slots[kChartStudySlots];
    ChartOverlay overlays[kChartOverlays];
    ChartReservedRecord reserved[kChartReservedRecords + 1];
    ChartOverlayNames names;
    SeriesDescriptor emptySeries;
    bool bSlotsReadOnly;            // the default study slots are not to be replaced
};
extern ChartDefaultRecords g_ChartDefaults;
// The frame's default header (372 bytes) and shared pen block (108 bytes); null until set.
void SetChartDefaultBuffers(BYTE* pHeader372, BYTE* pPenBlock108);
ChartHeader* ChartDefaultHeader();
ChartPenBlock* SharedChartPenBlock();

// Reads "Chart.def" from the current folder: a missing file or one under 20,676 bytes changes
// nothing; the pen block is taken only when all its 108 bytes are there. True when applied.
bool LoadChartDefaults();
bool LoadChartDefaultsFrom(const char* pszPath);
// Makes the chart's header and property block the defaults and writes "Chart.def" through a
// temporary file. 0, or -1 without a chart or when the file could not be written.
int SaveChartDefaults(const ChartStateBlock* pChart);
int SaveChartDefaultsTo(const ChartStateBlock* pChart, const char* pszPath);
void ResetChartCaches();
// The shared defaults as the five chart blocks a page file carries (header 372, study slots 0
// to 69 20,160, overlays 840, the reserved table 2,600 with its references cleared, the overlay
// names 220: 24,192 bytes), and the blocks of a page file taken into them: the header and slots
// unless the slots are read-only, the run-time references cleared and the header's main series
// and pen block kept.
enum { kChartPageBlockBytes = 372 + 20160 + 840 + 2600 + 220 };
void CopyChartDefaultBlocks(BYTE* pOut);
void TakeChartDefaultBlocks(const BYTE* pIn);
enum { kChartDefFileBytes = 372 + 144 + 20160, kChartDefFullBytes = kChartDefFileBytes + 108 };

// ---- live bars
// A series as the live-bar routines keep it: a store bar array (VfmAllocBars; element 0 the
// count), grown as bars are added.
struct LiveSeries {
    ChartBar* pBars = nullptr;
    float fBase = 0;                // percent scaling base
};
// The parts of a quote update the bars take.
struct LiveQuote {
    float fLast = 0, fBid = 0, fAsk = 0, fOpen = 0, fHigh = 0, fLow = 0;
    uint32_t uDay = 0;              // trading date (day number)
    int nHour = 0, nMinute = 0, nSecond = 0;
    float fSize = 0;
};
inline int LiveBarCount(const LiveSeries& s) { return s.pBars ? (int)s.pBars[0].uDate : 0; }
inline uint32_t PackBarTime(int h, int m, int s) { return (uint32_t)h << 24 | (uint32_t)m << 16 | (uint32_t)s << 8; }

int ParseChartDateTime(ChartBar* pBar, int nDate, int nTime);
int CompareBarTime(const ChartBar* pBar, const ChartBar* pLimit, int nPeriod);
void UpdateBarHighLow(ChartBar* pBar, const LiveQuote& q);
// Appends an empty bar dated with the trading date; percent scaling opens it against the base.
// False when memory is short (nothing changes).
bool StartNewChartBar(LiveSeries* s, const LiveQuote& q, bool bPercent, bool bOverlay);
// The bar slot of an update: bar size in minutes, origin as a minute of the day.
uint32_t LiveBarSlot(const LiveQuote& q, int nBarSize, int nOriginMinute);
// Each applies one update to the newest bar (or a new one); false when it was not taken.
bool UpdateMinuteBar(LiveSeries* s, const LiveQuote& q, int nBarSize, int nOriginMinute, bool bPercent);
bool UpdateDailyBar(LiveSeries* s, const LiveQuote& q, int nPeriod, bool bPercent, bool bOverlay);
bool AppendLiveBar(LiveSeries* s, const LiveQuote& q, bool bPercent);
// Applies a trade to a chart's main series by its header (period, bar size, pre- and post-market,
// scaling, origin at header offset 104); the volume follows. False for an update it skips.
bool ApplyChartTrade(const ChartHeader& h, LiveSeries* s, const LiveQuote& q, bool bClass20Extended = false);

// The chart smoothing ("chsmooth1.cfg" at start-up): spike clamping and partial recomputation.
extern bool g_bChartSmoothing;
// SmoothBarSpikes (VfmBars.h) pulls bars whose high or low run far outside the band study back
// to the band: first 0 the bar before the newest, first k every bar element from k on.
// How many of the newest bars a study slot recomputes on a live update: the count of the series
// unless smoothing is on and the study needs fewer.
int StudyRecalcBars(const ChartStudySlot& slot, int nBars);
// Recomputes every slot in use over the bar array after a live update; each slot's result
// reference holds a StudyOutput array of at least count + 2 elements (slots without one are
// passed over). With smoothing, a study that needs fewer bars than the series holds is computed
// over its newest bars only and the newest elements of its result replaced.
void RecalcChartStudies(void* pWindow, ChartStudySlot* pSlots, int nSlots, ChartBar* pBars, const char* pszSymbol);

// ---- cached series of the formula functions
struct ChartCacheEntry {
    int32_t nDated;                 // 0
    int32_t nState;                 // 4: 2 loaded
    char szSymbol[32];              // 8
    int32_t nSymbolIndex;           // 40
    int32_t nPeriod;                // 44
    int32_t nBarSize;               // 48
    int32_t nCount;                 // 52
    int32_t nOrigin;                // 56: minutes of day (570)
    int32_t nPrePost;               // 60
    uint8_t ab64[8];
    int32_t nStartDay, nStartTime, nEndDay, nEndTime; // 72 to 84, as passed in
    ChartBar start;                 // 88
    ChartBar end;                   // 120
    SeriesDescriptor series;        // 152 (bars at 176)
};
static_assert(sizeof(ChartCacheEntry) == 184, "ChartCacheEntry");
static_assert(offsetof(ChartCacheEntry, nSymbolIndex) == 40, "ChartCacheEntry.40");
static_assert(offsetof(ChartCacheEntry, nOrigin) == 56, "ChartCacheEntry.56");
static_assert(offsetof(ChartCacheEntry, nStartDay) == 72, "ChartCacheEntry.72");
static_assert(offsetof(ChartCacheEntry, start) == 88, "ChartCacheEntry.start");
static_assert(offsetof(ChartCacheEntry, end) == 120, "ChartCacheEntry.end");
static_assert(offsetof(ChartCacheEntry, series) == 152, "ChartCacheEntry.series");
static_assert(offsetof(ChartCacheEntry, series.pBars) == 176, "ChartCacheEntry.bars");

// The loader the cache reads a series with (a new VfmAllocBars array of at most nMax bars, or
// null); the program points it at the history store, tests at their own.
typedef ChartBar* (*CachedSeriesLoadFn)(const char* pszSymbol, int nPeriod, int nBarSize, int nMax);
extern CachedSeriesLoadFn g_pfnLoadCachedSeries;
typedef void (*ChartHistoryRequestFn)(const char* pszSymbol, int nPeriod);
extern ChartHistoryRequestFn g_pfnRequestChartHistory;
ChartCacheEntry* GetCachedSeries(const char* pszSymbol, int nPeriod, int nCount, int nBarSize, int nPrePost,
                                 int nStartDay, int nStartTime, int nEndDay, int nEndTime);
void UpdateCachedSeries(ChartCacheEntry* e, const char* pszSymbol, const LiveQuote& q);
void PushNewBar(ChartCacheEntry* e, const LiveQuote& q);
int CachedSeriesCount();
ChartCacheEntry* CachedSeriesEntry(int i);  // null past the end
// Called after a new entry is added: the chart windows subscribe every entry's symbol.
extern void (*g_pfnSubscribeCachedSeries)();
void ClearCachedSeries();

#endif
