// Temporary: the store calls these entry points of the live chart code (spike smoothing of
// merged and downloaded bars, the mini-chart strip); until that code is built they do nothing.
#include "charts/VfmBars.h"

void SmoothBarSpikes(VfmBar*, int, const char*) {}

int UpdateMiniChartSeries(int, float, int, int nKind) { return nKind == 1 || nKind == 2 ? 0 : 1; }
