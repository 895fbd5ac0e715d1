// The charts' keyboard: the key names of hot keys, the symbol typed into any chart, and the
// hot-key records of the keyed store "charts.ctl" that the hot-key setup writes.
// Dependency rule: <windows.h> and charts headers only.
#ifndef KD_CHARTS_CHARTHOTKEYS_H
#define KD_CHARTS_CHARTHOTKEYS_H

#include <windows.h>

#include "charts/ChartRecords.h"

// The store and its marker: the marker exists only while the store is open, so a start-up
// that finds it knows a run died inside an access.
extern const char kChartHotKeyStore[];   // "charts.ctl"
extern const char kChartHotKeyMarker[];  // "crash.ctl"

// Writes a record under the key name (at most 31 characters) followed by the number: 64, or 0
// for an empty name or when the store cannot be opened or written.
int SaveChartHotKey(ChartHotKeyRec* pRec, int nNumber, const char* pszKeyName);
// 64 when the record was read. A record whose size word is not 64 means the store is damaged:
// "charts.ctl" is deleted (every chart hot key is lost) and 0 returned.
int LoadChartHotKey(ChartHotKeyRec* pRec, int nNumber, const char* pszKeyName);
// Loads record 0 of the key; 1 when it has an action (any of the words at 4 to 52 not 0).
int ChartHotKeyHasAction(ChartHotKeyRec* pRec, const char* pszKeyName);
bool HotKeyRecHasAction(const ChartHotKeyRec& r);

// The word of each action in the record (index into auAction, offset (4 + 2 i)).
enum ChartHotKeyAction {
    CHK_CANDLES, CHK_LINE, CHK_OHLC, CHK_HLC, CHK_NEXT_SYMBOL, CHK_PREV_SYMBOL, CHK_ZOOM_IN, CHK_ZOOM_OUT,
    CHK_PRICE_SCALE, CHK_PERCENT_SCALE, CHK_UNUSED24, CHK_DAILY, CHK_WEEKLY, CHK_MONTHLY, CHK_INTRADAY,
    CHK_PRE_POST, CHK_BIDASK_TICK, CHK_TAS_TICK, CHK_TRADE_TICK, CHK_WEIGHT_UP, CHK_WEIGHT_DOWN,
    CHK_NEXT_WINDOW, CHK_PREV_WINDOW, CHK_LEVEL2_FRONT, CHK_PORTFOLIO_FRONT,
};
// The period a record asks for (daily, weekly, monthly, intraday, then the three tick kinds:
// the first set wins), with the bar size for intraday; 0 when none.
int HotKeyRecPeriod(const ChartHotKeyRec& r, int* pnBarSize, int* pnPrePost);

// A key press as the chart sees it: the modifier prefix ("+000", "SFT+", "ALT+", "CTL-",
// "+SFT", "+ALT" or none), whether it is a hot key, its key name, and the character it types
// (0 when it types none).
struct ChartKeyPress {
    char szPrefix[5];
    bool bHotKey;
    char szName[16];
    char cTyped;
};
ChartKeyPress DescribeChartKey(UINT uVk, bool bShift, bool bCtrl, bool bAlt);

// The symbol typed into any chart (32 characters at most; a 33rd is refused with a beep).
enum { kChartTypedChars = 32 };
const char* ChartTypedSymbol();
void ClearChartTypedSymbol();
// Appends one character: false (and the beep) when the buffer is full.
bool AppendChartTypedChar(char c);

#endif
