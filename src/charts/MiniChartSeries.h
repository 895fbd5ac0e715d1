// The quote pages' mini-chart cells: for every symbol three 30-point series (daily closes,
// intraday prices, intraday volumes) in the feed's three per-symbol chart tables, the
// once-per-symbol history request (message 48) that fills them, its reply, and the live prices
// and volumes that move the intraday series on.
// Dependency rule: the feed's symbol table, the link layer's send and the chart records; never
// window or frame headers.
#ifndef KD_CHARTS_MINICHARTSERIES_H
#define KD_CHARTS_MINICHARTSERIES_H

#include <stddef.h>
#include <stdint.h>

struct WtMiniChartData;
struct MiniChartSeries;

// The data callbacks of the table's mini-chart cells: the symbol's series, null while the tables
// do not exist or the index is no symbol's. The first call for a symbol asks the server for the
// series' history (once per run: the quote record keeps the request bit).
const WtMiniChartData* QuotePageDataCallback(int nIndex);   // intraday prices
const WtMiniChartData* QuotePageDailyCallback(int nIndex);  // 30 daily closes
const WtMiniChartData* QuotePageVolumeCallback(int nIndex); // intraday volumes

enum { kMiniChartDaily = 0, kMiniChartPrice = 1, kMiniChartVolume = 2, kMiniChartPoints = 30 };
// The symbol's series of a table (kMiniChart*); null when there is none.
MiniChartSeries* MiniChartSeriesOf(int nTable, int nIndex);

// The request bits a symbol's quote record keeps: the daily and the intraday series asked for.
enum { kMiniChartAskedDaily = 1, kMiniChartAskedIntraday = 2 };

// Message 48 as the client sends it: the series a symbol's mini charts want.
#pragma pack(push, 1)
struct MiniChartRequest {
    int32_t nZero;
    int32_t nSymbol;        // 4: the symbol's index
    int32_t nKind;          // 8: 0 daily, 1 intraday
    int32_t nPoints;        // 12: 30
    uint32_t uStart;        // 16: 09:30 packed (hours in the top byte, minutes in the next)
    uint32_t uEnd;          // 20: 19:00 packed
    uint8_t ab24[10];
    char szSymbol[22];      // 34
    char szSuffix[5];       // 56: ".US1"
    uint8_t ab61[15];
};
#pragma pack(pop)
static_assert(sizeof(MiniChartRequest) == 76, "MiniChartRequest");
static_assert(offsetof(MiniChartRequest, nKind) == 8, "MiniChartRequest.kind");
static_assert(offsetof(MiniChartRequest, nPoints) == 12, "MiniChartRequest.points");
static_assert(offsetof(MiniChartRequest, uStart) == 16, "MiniChartRequest.start");
static_assert(offsetof(MiniChartRequest, uEnd) == 20, "MiniChartRequest.end");
static_assert(offsetof(MiniChartRequest, szSymbol) == 34, "MiniChartRequest.symbol");
static_assert(offsetof(MiniChartRequest, szSuffix) == 56, "MiniChartRequest.suffix");
enum { kMiniChartRequestType = 48, kMiniChartStartTime = 0x091E0000, kMiniChartEndTime = 0x13000000 };

// The reply (the whole frame, its 4-byte header included): the symbol index at 4, the kind at
// 56, the number of points at 76 and from 80 the points, 64 bytes each (byte 6 the minute,
// byte 7 the hour, 20 the price and 24 the volume as floats).
enum {
    kMiniReplySymbol = 4, kMiniReplyKind = 56, kMiniReplyCount = 76, kMiniReplyPoints = 80,
    kMiniReplyPointBytes = 64
};

// Sets the kind's request bit and sends message 48 on the feed slot: 0, or -1 for a kind other
// than 0 and 1 or an index that is no symbol's.
int RequestSymbolHistory(int nSymbolIndex, int nKind);
// The mini-chart tables changed since the quote pages last looked (they clear it).
extern bool g_bMiniChartsChanged;
// Replies refused since the start (a symbol index that is no symbol's, a count outside 0 to 30,
// fewer bytes than the count needs, an unknown kind).
int MiniChartRepliesRefused();

// StoreMiniChartHistory (HistoryFiles.h) and UpdateMiniChartSeries (VfmBars.h) are declared
// where the store that calls them reads them.

#endif
