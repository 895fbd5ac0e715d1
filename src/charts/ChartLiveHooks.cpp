// Temporary: the store calls these entry points of the live chart code (the mini-chart strip,
// the mini-chart reply of message 48); until that code is built they do nothing.
#include "charts/Charts.h"
#include "charts/HistoryFiles.h"
#include "charts/VfmBars.h"

int UpdateMiniChartSeries(int, float, int, int nKind) { return nKind == 1 || nKind == 2 ? 0 : 1; }

void StoreMiniChartHistory(const char*, int) {}

