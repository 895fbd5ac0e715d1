// Least forms of the read-outs, the mouse and the drawing objects, until their own sources land:
// no mouse operation, no drawing objects, no status box and no tip.
#include "WinChartInt.h"

void ChartLibDrawStatus(WcContext*, int) {}
void ChartLibDrawAllStatus(WcContext*, int) {}


