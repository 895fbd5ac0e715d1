// The chart engine's pending chart state: the block a chart window is created from, and the
// one a layout stores for each chart view.
// Dependency rule: includes <windows.h>, <stdio.h> and toolkit headers; never frame headers.
#ifndef KD_CHARTS_CHARTSTATE_H
#define KD_CHARTS_CHARTSTATE_H

#include <windows.h>

#include <stddef.h>
#include <stdio.h>

// 24,300 bytes in this order. In memory the head's field at 280 points at the extra part; in a
// file it holds kChartExtraMarker, and the extra part follows only when it does.
struct ChartStateBlock {
    BYTE abHead[372];
    BYTE abPart1[20160];
    BYTE abPart2[840];
    BYTE abOverlays[10][260]; // the ten overlay slots
    BYTE abPart4[220];
    BYTE abExtra[108];        // the chart property block
};
static_assert(sizeof(ChartStateBlock) == 24300, "ChartStateBlock");
static_assert(offsetof(ChartStateBlock, abPart1) == 372, "ChartStateBlock.372");
static_assert(offsetof(ChartStateBlock, abPart2) == 20532, "ChartStateBlock.20532");
static_assert(offsetof(ChartStateBlock, abOverlays) == 21372, "ChartStateBlock.21372");
static_assert(offsetof(ChartStateBlock, abPart4) == 23972, "ChartStateBlock.23972");
static_assert(offsetof(ChartStateBlock, abExtra) == 24192, "ChartStateBlock.24192");
const int kChartHeadSize = 372;
const int kChartExtraOffset = 280;      // in the head
const DWORD kChartExtraMarker = 0xFEEDBEEF;

extern ChartStateBlock g_PendingChartState;
extern bool g_bChartStatePending;      // a replay has read a block that no chart has taken yet
void ClearChartOverlaySlots();          // the pending state's ten overlay slots

// Reads a block from a layout (short: false, the pending state holds what was read).
bool ReadChartStateParts(FILE* f);
// Writes a chart view's state: only for type 10 with a state; the head with the marker in place
// of the pointer, then the other parts. False when nothing was written or a write failed.
bool WriteChartState(int nViewType, const void* pChartState, FILE* f);

// Loads the pending state's series of the symbol with the settings of its head (at most
// kReplayedChartBars bars): a symbol without stored history holds the empty series. -1, with
// nothing held, when no series could be loaded; 0 without a symbol (nothing to load).
const int kReplayedChartBars = 2000;
int LoadPendingChartSeries(const char* pszSymbol);
// The chart made from the pending state owns its series from then on (the pending copy forgets
// it); a series that no chart took is freed.
void TakePendingChartSeries();
void FreePendingChartSeries();
// The first 32 bytes of a head read from a layout come from the program's chart defaults.
void RestoreChartHeadDefaults(BYTE* pHead);
void SetChartHeadDefaults(const BYTE* p32);

// A chart view's own copy of the pending state (null when it cannot be made), and its release.
void* CopyPendingChartState();
void FreeChartState(void* p);

#endif
