// The mini-chart cells' data callbacks: no series yet, so every cell shows "No Data".
#include "charts/MiniChartSeries.h"

const WtMiniChartData* QuotePageDataCallback(int) { return nullptr; }
const WtMiniChartData* QuotePageDailyCallback(int) { return nullptr; }
const WtMiniChartData* QuotePageVolumeCallback(int) { return nullptr; }
