#include "charts/ChartState.h"

#include <stdlib.h>
#include <string.h>

#include "charts/ChartRecords.h"
#include "charts/HistoryFiles.h"

ChartStateBlock g_PendingChartState;
bool g_bChartStatePending = false;

namespace {

void PointHeadAtExtra(ChartStateBlock* p) {
    // The 32-bit program keeps the extra part's address in the head.
    DWORD dw = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(p->abExtra));
    memcpy(p->abHead + kChartExtraOffset, &dw, 4);
}

bool ReadPart(FILE* f, void* p, size_t n) { return fread(p, 1, n, f) == n; }

} // namespace

void ClearChartOverlaySlots() { memset(g_PendingChartState.abOverlays, 0, sizeof g_PendingChartState.abOverlays); }

bool ReadChartStateParts(FILE* f) {
    ChartStateBlock& s = g_PendingChartState;
    ClearChartOverlaySlots();
    if (!ReadPart(f, s.abHead, sizeof s.abHead) || !ReadPart(f, s.abPart1, sizeof s.abPart1) ||
        !ReadPart(f, s.abPart2, sizeof s.abPart2) || !ReadPart(f, s.abOverlays, sizeof s.abOverlays) ||
        !ReadPart(f, s.abPart4, sizeof s.abPart4)) {
        return false;
    }
    DWORD dw;
    memcpy(&dw, s.abHead + kChartExtraOffset, 4);
    if (dw == kChartExtraMarker) {
        if (!ReadPart(f, s.abExtra, sizeof s.abExtra)) return false;
        PointHeadAtExtra(&s);
    }
    return true;
}

// WriteChartState is the chart records' (ChartDefaultsFile.cpp).

namespace {
BYTE g_abHeadDefaults[32];
}
void RestoreChartHeadDefaults(BYTE* pHead) { memcpy(pHead, g_abHeadDefaults, sizeof g_abHeadDefaults); }
void SetChartHeadDefaults(const BYTE* p32) { memcpy(g_abHeadDefaults, p32, sizeof g_abHeadDefaults); }

namespace {
ChartHeader* PendingHead() { return reinterpret_cast<ChartHeader*>(g_PendingChartState.abHead); }
} // namespace

int LoadPendingChartSeries(const char* pszSymbol) {
    ChartHeader* h = PendingHead();
    // What the file held in the series object is an address of another run.
    memset(&h->mainSeries, 0, sizeof h->mainSeries);
    // A chart saved without a symbol had nothing to load and opens as it was.
    if (!pszSymbol || !pszSymbol[0]) return 0;
    char sz[32];
    lstrcpynA(sz, pszSymbol, sizeof sz);
    float fBase = 0;
    LoadStudySeries(&h->mainSeries, sz, h->nPeriod, kReplayedChartBars, h->bLoaderArg != 0, h->anLoaderArgs[0],
                    h->bScaling, h->nBarSize, static_cast<uint32_t>(h->anLoaderArgs[1]), h->anLoaderArgs[2],
                    h->anLoaderArgs[3], h->anLoaderArgs[4], &fBase, h->nPrePost != 0);
    // A symbol without stored history loads as one empty bar, and its chart comes back with it:
    // the history files are emptied at every connect, so a new start has no bars of the last
    // run, and the chart asks the server for them as soon as it opens. Only a load that left no
    // series at all (memory short, a period that loads nothing) has no data for a chart.
    if (!h->mainSeries.pBars) return -1;
    return 0;
}

void TakePendingChartSeries() { memset(&PendingHead()->mainSeries, 0, sizeof PendingHead()->mainSeries); }

void FreePendingChartSeries() { FreeSeriesOf(&PendingHead()->mainSeries); }

void* CopyPendingChartState() {
    ChartStateBlock* p = static_cast<ChartStateBlock*>(malloc(sizeof(ChartStateBlock)));
    if (!p) return nullptr;
    memcpy(p, &g_PendingChartState, sizeof *p);
    // The series a replay loaded stays the pending state's: the copy holds none.
    memset(&reinterpret_cast<ChartHeader*>(p->abHead)->mainSeries, 0, sizeof(SeriesDescriptor));
    PointHeadAtExtra(p);
    return p;
}

void FreeChartState(void* p) { free(p); }
