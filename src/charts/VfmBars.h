// The chart history store's bars: the 32-byte bar of all price history, bar arrays, the bar
// series records of the history stores (US1.VFM and the others), the period buckets that fold
// one-minute bars into longer ones, and the packed bar stream of the history downloads.
// Dependency rule: the C runtime, <windows.h> and toolkit headers; the feed's symbol table for
// the symbol of a series; never frame headers.
#ifndef KD_CHARTS_VFMBARS_H
#define KD_CHARTS_VFMBARS_H

#include <stddef.h>
#include <stdint.h>

#include "toolkit/VfmFile.h"

struct tdTradeTime;

// One bar, the same in files, in download messages and in memory.
struct VfmBar {
    uint32_t uDate;                   // day number
    uint32_t uTime;                   // hour << 24 | minute << 16 | a sub-minute part; 0: no time
    float fOpen;
    float fHigh;
    float fLow;
    float fClose;
    float fVolume;
    float fExtra;                     // carried with the bar; 20.0 marks one outside regular hours
};
static_assert(sizeof(VfmBar) == 32, "VfmBar");
static_assert(offsetof(VfmBar, uTime) == 4, "VfmBar.uTime");
static_assert(offsetof(VfmBar, fOpen) == 8, "VfmBar.fOpen");
static_assert(offsetof(VfmBar, fHigh) == 12, "VfmBar.fHigh");
static_assert(offsetof(VfmBar, fLow) == 16, "VfmBar.fLow");
static_assert(offsetof(VfmBar, fClose) == 20, "VfmBar.fClose");
static_assert(offsetof(VfmBar, fVolume) == 24, "VfmBar.fVolume");
static_assert(offsetof(VfmBar, fExtra) == 28, "VfmBar.fExtra");
// The chart code's name for the same bar.
typedef VfmBar ChartBar;

// The last 32 bytes of a series record: its bar count.
struct VfmSeriesTrailer {
    uint32_t uCount;
    uint8_t abZero[28];
};
static_assert(sizeof(VfmSeriesTrailer) == 32, "VfmSeriesTrailer");

// Hour and minute of a bar time (bytes 3 and 2, signed), its minute of the day, and the time of
// a minute of the day.
inline int BarHour(uint32_t uTime) { return (int8_t)(uTime >> 24); }
inline int BarMinute(uint32_t uTime) { return (int8_t)(uTime >> 16); }
inline int BarMinuteOfDay(uint32_t uTime) { return BarHour(uTime) * 60 + BarMinute(uTime); }
inline uint32_t BarTimeOf(int nHour, int nMinute) { return (uint32_t)(uint8_t)nHour << 24 | (uint32_t)(uint8_t)nMinute << 16; }

// ---- bar arrays
// Element 0 of every bar array counts its bars (in its first word); the bars are elements 1 to
// n. Every array is made here, so its capacity (in elements) can be asked for.
enum : uint32_t { VFM_MAX_BAR_ELEMENTS = 0x1000000 };
VfmBar* VfmAllocBars(uint32_t nElements);      // zeroed; null when short of memory or too many
uint32_t VfmBarCapacity(const VfmBar* pBars);  // 0 for null
inline uint32_t VfmBarCount(const VfmBar* pBars) { return pBars ? pBars[0].uDate : 0; }
// The count, held to what the array has room for (a count beyond it is never followed).
uint32_t VfmBarsHeld(const VfmBar* pBars);
void VfmFreeBars(VfmBar* pBars);
// A loaded series also owns the copy of its header record (element 0's second word).
void* VfmSeriesHeader(const VfmBar* pSeries);
void VfmFreeSeries(VfmBar* pSeries);

// ---- series records
// Creates (or replaces) the series with the header record (its length + 4 bytes; 4 zero bytes
// when null) and a trailer counting 0 bars. 0, or -1 for a null or empty name or when the
// record cannot be written (nothing of it is left then).
int VfmCreateSeries(VfmFile* pFile, const char* pszName, const void* pHeader);
// Opens the series (creating an empty one when missing), checks that its length is its
// header's, its bars' and the trailer's, and gives back the trailer. A handle at byte 0, or
// VFM_NO_RECORD.
VfmRecord* VfmOpenSeries(VfmFile* pFile, const char* pszName, VfmSeriesTrailer* pTrailer);
// The series' bars (element 0: the count and the header copy), or null when it cannot be
// opened, holds no bar or memory is short. Free it with VfmFreeSeries.
VfmBar* VfmLoadSeries(VfmFile* pFile, const char* pszName);
// Appends those bars that are not older than the series' last one (a bar of the last one's date
// and time is appended as a further bar). Bars of the symbol's trading day feed its mini-chart.
// A failed write puts the series back as it was.
void VfmAppendBars(VfmFile* pFile, const char* pszName, const VfmBar* pBars, int nCount);
// Merges one-tick bars (the trade price in the close, its volume in the volume) into a bar
// array, growing it or making it (null); returns the array to keep in place of the old one.
// The file and name are not used.
VfmBar* VfmMergeBars(VfmFile* pFile, const char* pszName, const VfmBar* pTicks, int nCount, VfmBar* pBars);

// ---- trading hours and period buckets (S: the market open as a minute of the day, P: the
// period in minutes)
// True for no bar; false when its time lies from 09:30 to 15:59 and its further value is not
// 20.0 (a bar at exactly 15:59 also with 20.0); true otherwise.
bool IsOutsideSession(const VfmBar* pBar);
inline bool IsOutsideRegularHours(const VfmBar* pBar, int /*nSymbol*/) { return IsOutsideSession(pBar); }
// 1 when the packed time (or, without one, the hour and minute of the broken-down time) lies
// from 09:30 to 15:59:00; 0 otherwise or with no time.
int IsInSession(const uint32_t* pPackedTime, const tdTradeTime* pTime);
// The time moved down to the start of its bucket (the date and the low 16 bits kept; P = 0
// changes nothing).
uint32_t AlignBarTime(uint32_t uDate, uint32_t uTime, int nPeriod, int nOpenMinute);
// Adds k >= 0 minutes, carrying into the hour and the date.
void AddBarMinutes(uint32_t* pDate, uint32_t* pTime, int nMinutes, int nOpenMinute);
// Folds the bars into bars of P minutes, buckets aligned to the market open (a bar time),
// newest bucket at the given bar's; with bRegularHours, bars outside the regular session are
// dropped. A new array (N bars and one zero element after them), or null when memory is short.
// The input's times lose their low 16 bits.
VfmBar* CompressBars(VfmBar* pBars, uint32_t uNewestDate, uint32_t uNewestTime, int nPeriod,
                     uint32_t uOpenTime, bool bRegularHours, int nSymbol);
inline VfmBar* VfmFoldMinuteBars(VfmBar* pBars, uint32_t uDate, uint32_t uTime, int nMinutes, uint32_t uOpenTime,
                                 bool bRegularHours, int nSymbol)
{
    return CompressBars(pBars, uDate, uTime, nMinutes, uOpenTime, bRegularHours, nSymbol);
}

// ---- the packed bar stream
// Decodes a packed bar block of cbBlock bytes ({4 bytes, i32 n, bit stream}) into an array of n
// bars. *pbInvalid is cleared, then set when a bar failed the range check (it is stored as
// open = high = 10,000,000 and zeros). Null when the block is shorter than 8 bytes, n is more
// than its bytes can hold (a bar takes at least 15 bits), the stream ends inside a bar, or
// memory is short; nothing is decoded then.
VfmBar* DecodeBarStream(const void* pBlock, int cbBlock, int* pbInvalid);
inline VfmBar* VfmUnpackBars(const void* pBlock, int cbBlock, int* pbInvalid)
{
    return DecodeBarStream(pBlock, cbBlock, pbInvalid);
}

// ---- the live chart hooks of the store
// Pulls spikes of a bar array from the first index on back towards the series' band; does
// nothing until the chart smoothing is built.
void SmoothBarSpikes(VfmBar* pBars, int nFirst, const char* pszName);
// The symbol's intraday mini-chart series (MiniChartSeries.h): kind 1 a price (0: the symbol's
// last price now), kind 2 a volume at a minute of the day; non-zero for other kinds.
int UpdateMiniChartSeries(int nSymbol, float fValue, int nMinuteOfDay, int nKind);

#endif
