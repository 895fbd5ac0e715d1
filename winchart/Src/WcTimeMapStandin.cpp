// Least form of the time map until its own source lands: day charts get one slot per weekday
// ending at the frame's last date, minute charts one slot per period ending at the last bar,
// tick charts one slot per record; records are tied to slots by date (and aligned time) and the
// panes' extremes are found. No time labels are drawn, only the legend's box.
#include "WinChartInt.h"

#include <float.h>
#include <string.h>

#include "charts/VfmBars.h"
#include "feed/Feed.h"

namespace {

bool IsPrice(const WcObject* s) { return (s->uSeriesStyle & (WCS_BARS | WCS_CANDLES)) != 0; }

template <class F>
void ForEachSeries(WcObject* pPane, F f) {
    WcObject* g = pPane->pFirstChild;
    for (uint32_t i = 0; g && i < pPane->uChildCount; ++i, g = g->pNext) {
        WcObject* s = g->pFirstChild;
        for (uint32_t j = 0; s && j < g->uChildCount; ++j, s = s->pNext)
            if (s->uLevel == WC_LEVEL_SERIES) f(g, s);
    }
}

template <class F>
void ForEachPane(WcObject* pFrame, F f) {
    WcObject* p = pFrame->pFirstChild;
    for (uint32_t i = 0; p && i < pFrame->uChildCount; ++i, p = p->pNext)
        if (p->uLevel == WC_LEVEL_PANE) f(p);
}

void Fold(WcObject* s, float v) {
    if (v == -FLT_MAX) return;
    if (v > s->fSeriesMax) s->fSeriesMax = v;
    if (v < s->fSeriesMin) s->fSeriesMin = v;
}

void FoldRecord(WcObject* s, int k) {
    if (IsPrice(s)) {
        const WcBar* b = reinterpret_cast<const WcBar*>(s->pBars) + k;
        Fold(s, b->fOpen);
        Fold(s, b->fHigh);
        Fold(s, b->fLow);
        Fold(s, b->fClose);
    } else {
        Fold(s, ChartLibSeriesValue(s, k, 0));
    }
}

void FoldIntoPane(WcObject* pPane, WcObject* g, WcObject* s) {
    for (int i = 0; i < 2; ++i) {
        if (!(s->uScaleBits & (1u << i)) || s->fSeriesMin == FLT_MAX) continue;
        WcScale* sc = &pPane->aScale[i];
        if (s->fSeriesMax > sc->fMax) sc->fMax = s->fSeriesMax;
        if (s->fSeriesMin < sc->fMin) sc->fMin = s->fSeriesMin;
    }
    g->uScaleBits |= s->uScaleBits & 3;
    pPane->uScaleBits |= s->uScaleBits & 3;
}

}  // namespace

// The table builders and the placing of slots are the time map's own (WcFrameMap.cpp).

// Mapping the series onto the slots is the time map's own (WcFrameMap.cpp).

void ChartLibMapTicks(WcContext* c, BOOL bLeaveScales) {
    WcObject* f = c->pFrame;
    int nBars = f->nBarCount;
    ForEachPane(f, [&](WcObject* pPane) {
        if (!bLeaveScales)
            for (int i = 0; i < 2; ++i) {
                pPane->aScale[i].fMax = -FLT_MAX;
                pPane->aScale[i].fMin = FLT_MAX;
            }
        ForEachSeries(pPane, [&](WcObject* g, WcObject* s) {
            if (!s->uSeriesStyle || (s->uSeriesStyle & WCS_DRAWOBJ)) return;
            if (s->nIndexMapSize != nBars + 2) {
                ChartLibFree(s->pIndexMap);
                s->pIndexMap = static_cast<int32_t*>(ChartLibAlloc((nBars + 2) * sizeof(int32_t)));
                s->nIndexMapSize = s->pIndexMap ? nBars + 2 : 0;
            }
            if (!s->pIndexMap) return;
            s->fSeriesMax = -FLT_MAX;
            s->fSeriesMin = FLT_MAX;
            int k = ChartLibRecordCount(s);
            for (int j = nBars; j >= 1; --j, --k) {
                s->pIndexMap[j] = k > 0 ? k : 0;
                if (k <= 0) continue;
                const WcBar* b = reinterpret_cast<const WcBar*>(s->pBars) + k;
                if (s->pBars) {
                    c->pSlots[j].nDay = static_cast<int32_t>(b->uDay);
                    c->pSlots[j].uTime = b->uTime;
                }
                FoldRecord(s, k);
            }
            FoldIntoPane(pPane, g, s);
        });
    });
}

void ChartLibUpdateNewest(WcContext* c) {
    WcObject* f = c->pFrame;
    int nBars = f->nBarCount;
    ForEachPane(f, [&](WcObject* pPane) {
        ForEachSeries(pPane, [&](WcObject* g, WcObject* s) {
            if (!s->uSeriesStyle || (s->uSeriesStyle & WCS_DRAWOBJ) || !s->pIndexMap) return;
            int N = ChartLibRecordCount(s);
            if (!s->pIndexMap[nBars] && N > 0 && s->pBars) {
                const WcBar* b = reinterpret_cast<const WcBar*>(s->pBars) + N;
                if (static_cast<int32_t>(b->uDay) == c->pSlots[nBars].nDay) s->pIndexMap[nBars] = N;
            }
            int k = s->pIndexMap[nBars];
            if (!k) return;
            float af[4] = {};
            if (IsPrice(s)) {
                const WcBar* b = reinterpret_cast<const WcBar*>(s->pBars) + k;
                af[0] = b->fOpen;
                af[1] = b->fHigh;
                af[2] = b->fLow;
                af[3] = b->fClose;
            } else {
                af[0] = ChartLibSeriesValue(s, k, 0);
            }
            if (memcmp(af, s->afNewest, sizeof af) == 0) return;
            memcpy(s->afNewest, af, sizeof af);
            FoldRecord(s, k);
            FoldIntoPane(pPane, g, s);
        });
    });
}

// The time legend is the time map's own (WcrLege.cpp).
