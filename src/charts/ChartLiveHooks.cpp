// Temporary: the store calls a chart window's reload; until the window is built it does nothing.
#include "charts/Charts.h"
#include "charts/HistoryFiles.h"
#include "charts/VfmBars.h"

void ReloadChartOfWindow(HWND) {}
