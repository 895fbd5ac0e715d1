#include "charts/ChartState.h"

#include <stdlib.h>
#include <string.h>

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
void SubscribeChartSymbol(const char*) {}
void RestoreChartHeadDefaults(BYTE* pHead) { memcpy(pHead, g_abHeadDefaults, sizeof g_abHeadDefaults); }
void SetChartHeadDefaults(const BYTE* p32) { memcpy(g_abHeadDefaults, p32, sizeof g_abHeadDefaults); }

int LoadStudySeries(ChartStateBlock*, const char*, int, int) { return 0; }

void* CopyPendingChartState() {
    ChartStateBlock* p = static_cast<ChartStateBlock*>(malloc(sizeof(ChartStateBlock)));
    if (!p) return nullptr;
    memcpy(p, &g_PendingChartState, sizeof *p);
    PointHeadAtExtra(p);
    return p;
}

void FreeChartState(void* p) { free(p); }
