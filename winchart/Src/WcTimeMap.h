// The chart library's time map: a frame's horizontal axis as bar slots (one per weekday for day
// charts, one per period inside the trading hours of each date with data for minute charts),
// the slot map of the bars shown, the tie of every series record to its slot, and the
// conversions between slots, pixels and (date, time, value) anchors.
// Dependency rule: the C runtime, the feed's day numbers and the history store's bar times.
#ifndef KD_WINCHART_WCTIMEMAP_H
#define KD_WINCHART_WCTIMEMAP_H

#include <stddef.h>
#include <stdint.h>

#include "WcDrawObj.h"
#include "WinChartInt.h"

// The slot (WcSlot), its flags (WCSLOT_*) and the date range (WcDateRange) are declared with
// the object model.

// The records of one series as the time map reads them: each record starts with its day number
// and its bar time (a VfmBar does); price series hold open, high, low, close after them.
struct ChartSeriesView {
    const uint8_t* pFirst;    // record 1
    int nStride;
    int nCount;               // records 1 to nCount, oldest first
    int nValueOffset;         // offset of the one value of a value series
    bool bPrice;              // open, high, low, close floats at 8, 12, 16, 20
    int32_t* pIndexMap;       // out: bar count + 2 entries, record number per map slot (0 none)
    float fMin, fMax;         // out: extremes of the mapped records
};

// A frame's time axis.
struct ChartTimeAxis {
    int nPeriodKind;          // 0 ticks, 1 to 3 minute bars, 4 and above days
    int nPeriod;              // minutes per bar (minute charts)
    int nOpen;                // opening time in minutes after midnight
    int nBarCount;
    uint32_t uLastDate;        // the frame's last date
    uint32_t uLastTime;       // and time
    // The slot table, oldest first, and the position in it that the map's newest bar shows.
    WcSlot* pTable;
    int nTableCount;
    int nOffset;
    WcDateRange* pRanges;
    int nRanges;
    int nTotalSlots;
    // The slot map: bar count + 2 slots, 0 and bar count + 1 the edges.
    WcSlot* pMap;
    // The plot's place in client pixels.
    int nPlotLeft, nPlotWidth;
};

bool ChartAxisIsDays(const ChartTimeAxis* pAxis);
// Frees the axis's blocks (the fields stay, the pointers become null).
void ChartLibFreeAxis(ChartTimeAxis* pAxis);
// Sizes the slot map for the bar count (zeroed); false when memory is short.
bool ChartLibSizeMap(ChartTimeAxis* pAxis);
// The day bytes (day x 8, month, year mod 100, century) and the day number of a slot.
void ChartLibSetDayBytes(WcSlot* pSlot, int32_t nDay);

int ChartLibCollectRanges(ChartTimeAxis* pAxis, const ChartSeriesView* pSeries, int nSeries);
bool ChartLibBuildDayTable(ChartTimeAxis* pAxis, const ChartSeriesView* pSeries, int nSeries);
bool ChartLibBuildMinuteTable(ChartTimeAxis* pAxis, const ChartSeriesView* pSeries, int nSeries);
void ChartLibPlaceDays(ChartTimeAxis* pAxis);
// The map's edge slot (bar count + 1) holds the last bar's time plus one period.
void ChartLibPlaceMinutes(ChartTimeAxis* pAxis, int nLast);
// Ties the records of each series to the map's slots; answers whether some series has records
// older than the first slot.
bool ChartLibMapSeries(ChartTimeAxis* pAxis, ChartSeriesView* pSeries, int nSeries);

// The 1-based table index of the anchor's slot, or 0 beyond the table.
int ChartLibSlotOfAnchor(const ChartTimeAxis* pAxis, int32_t nDay, uint32_t uTime);
// The map slot at whose x a 1-based table index is drawn (may lie outside 0 to bar count + 1).
// It is the inverse of the bar index ChartLibPointToAnchor answers, so that a figure drawn at a
// bar is drawn there again after the axis is rebuilt.
int ChartLibMapSlotOfTable(const ChartTimeAxis* pAxis, int nTableIndex);
// The x of a map slot: int(plot left + plot width x slot / (bar count + 1) + 0.5).
int ChartLibSlotX(const ChartTimeAxis* pAxis, int nMapSlot);
// The bar (map slot) under a client x, at most bar count + 1.
int ChartLibBarAtX(const ChartTimeAxis* pAxis, int x);
// The anchor of the bar under x: the table slot's day number and time (the value is left as it
// is). Without a table, or left of it, beeps and takes the slot after the newest. Answers the
// bar index.
int ChartLibPointToAnchor(const ChartTimeAxis* pAxis, int x, WdAnchor* pOut);
// Converts anchors to client points: x by the slot of each anchor, y = the inner top plus
// inner height x (top - value) / range. False when some anchor lies beyond the table.
bool ChartLibAnchorsToPoints(const ChartTimeAxis* pAxis, const WdAnchor* pAnchors, int nCount,
                             double dTop, double dRange, int nInnerTop, int nInnerHeight, POINT* pOut);

#endif
