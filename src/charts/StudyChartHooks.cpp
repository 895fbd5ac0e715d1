// The chart side of the comparison studies (21 and 62): the comparison symbol's series loaded
// with the chart's own settings, and its history asked of the server through the chart request
// block. The chart window installs these with its header lock (SetStudyChartHooks).
#include "charts/StudyChartHooks.h"

#include <stdlib.h>
#include <string.h>

#include "charts/ChartWindow.h"
#include "charts/HistoryFiles.h"
#include "toolkit/GwUtil.h"

namespace {

int32_t Word(const uint8_t* p, int off)
{
    int32_t v;
    memcpy(&v, p + off, 4);
    return v;
}

}  // namespace

ChartBar* StudyCompareLoadSeries(void*, void* chart, const char* pszSymbol, const uint8_t* pHeader)
{
    SeriesDescriptor local = {};
    SeriesDescriptor* pSeries = chart ? (SeriesDescriptor*)chart : &local;
    float fBase = 0;
    LoadStudySeries(pSeries, pszSymbol, Word(pHeader, kChartHeaderPeriod), 2000, pHeader[120] != 0,
                    Word(pHeader, 100), pHeader[46], Word(pHeader, 56), (uint32_t)Word(pHeader, 104),
                    Word(pHeader, 108), Word(pHeader, 112), Word(pHeader, 116), &fBase, Word(pHeader, 60) != 0);
    // The engine owns what it is given: a copy, and the series object freed again.
    ChartBar* pCopy = nullptr;
    if (pSeries->pBars) {
        size_t n = (size_t)pSeries->pBars[0].uDate + 1;
        pCopy = (ChartBar*)malloc(n * sizeof(ChartBar));
        if (pCopy)
            memcpy(pCopy, pSeries->pBars, n * sizeof(ChartBar));
    }
    FreeSeriesOf(pSeries);
    return pCopy;
}

void StudyCompareRequestHistory(void*, const char* pszSymbol, int32_t nPeriod)
{
    char sz[80];
    strncpy(sz, pszSymbol ? pszSymbol : "", sizeof sz - 1);
    sz[sizeof sz - 1] = 0;
    FillChartRequest(11, TruncateSymbol(sz), 0, 0, 0, 0, nPeriod);
    // The block is filled and sent in one go: the sender copies it into its queue, so the chart's
    // own request, filled the same way, is never overwritten while it waits.
    SendChartRequest(0);
}
