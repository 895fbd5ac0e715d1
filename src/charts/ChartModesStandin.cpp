// The chart windows' mode bytes that the chart library reads on every mouse message, until the
// chart windows that own them land.
#include "WinChart.h"

BYTE ChartCrosshairMode = 0;
BYTE ChartKeepDrawMode = 0;
DWORD ChartLastTool = 0;
