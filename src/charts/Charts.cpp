// The charts' entry points that start-up and exit call beside the chart library's.
#include "charts/Charts.h"
#include "charts/HistoryFiles.h"
#include "toolkit/EventLog.h"

// ChartLibProc, ChartLibSetVar and ChartLibGetVar are the chart library's (winchart/Src).

void CloseHistoryDbs(const char*) { CloseHistoryDbs(); }

