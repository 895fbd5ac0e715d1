#include "WinChartInt.h"
void ChartLibDrawChart(WcContext*) {}
void ChartLibApplyFrameAttributes(WcContext*, HDC) {}
float ChartLibSeriesValue(const WcObject*, int, int) { return 0; }
int ChartLibRecordCount(const WcObject*) { return 0; }
