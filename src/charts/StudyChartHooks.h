// The chart side of the comparison studies' hooks (see SetStudyChartHooks in StudyEngine.h).
#ifndef KD_CHARTS_STUDYCHARTHOOKS_H
#define KD_CHARTS_STUDYCHARTHOOKS_H

#include "charts/StudyEngine.h"

// Loads the comparison symbol's bars with the chart header's loader settings (period at 52, at
// most 2000 bars, 120 base-by-day, 100 start day, 46 mode, 56 bar size, 104 and 108 start time
// and day, 112 and 116, 60 after hours) into the chart's series object and hands the engine a copy.
ChartBar* StudyCompareLoadSeries(void* window, void* chart, const char* pszSymbol, const uint8_t* pHeader);
// Fills the chart request block (kind 11, the symbol cut to 19 characters, the current suffix,
// days and times 0, the period) and sends it.
void StudyCompareRequestHistory(void* window, const char* pszSymbol, int32_t nPeriod);

#endif
