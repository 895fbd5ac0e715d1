// The drawing-mode state all charts share: the chart library reads the first two on every
// mouse message and keeps its last tool in the third. The chart menu sets them.
#include "WinChart.h"

BYTE ChartCrosshairMode = 0;
BYTE ChartKeepDrawMode = 0;
DWORD ChartLastTool = 0;
