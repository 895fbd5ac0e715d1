// The time map on a frame object: the frame's slot table, date ranges and slot map seen as a
// ChartTimeAxis, so that the table builders and the anchor conversions run on the frame.
#include <float.h>
#include <string.h>

#include <vector>

#include "WcTimeMap.h"
#include "WinChartInt.h"

namespace {

ChartTimeAxis AxisOf(const WcObject* f) {
    ChartTimeAxis a = {};
    a.nPeriodKind = f->nPeriodKind;
    a.nPeriod = f->nPeriodMinutes;
    a.nOpen = f->nOpenMinute;
    a.nBarCount = f->nBarCount;
    a.uLastDate = f->uLastDate;
    a.uLastTime = f->uLastTime;
    a.pTable = f->pSlotTable;
    a.nTableCount = f->nSlotCount;
    a.nOffset = f->nTableOffset;
    a.pRanges = f->pRanges;
    a.nRanges = f->nRangeCount;
    a.nTotalSlots = f->nRangeSlots;
    a.pMap = f->pSlotMap;
    a.nPlotLeft = f->rc.left + f->nPlotLeft;
    a.nPlotWidth = f->nPlotWidth;
    return a;
}

void Store(WcObject* f, const ChartTimeAxis& a) {
    f->uLastDate = a.uLastDate;
    f->uLastTime = a.uLastTime;
    f->pSlotTable = a.pTable;
    f->nSlotCount = a.nTableCount;
    if (f->nSlotCapacity < a.nTableCount) f->nSlotCapacity = a.nTableCount;
    f->nTableOffset = a.nOffset;
    f->pRanges = a.pRanges;
    f->nRangeCount = a.nRanges;
    f->nRangeCapacity = a.nRanges;
    f->nRangeSlots = a.nTotalSlots;
}

// The records of every plotted series of the frame (drawing objects aside).
std::vector<ChartSeriesView> SeriesOf(WcObject* f) {
    std::vector<ChartSeriesView> v;
    WcObject* p = f->pFirstChild;
    for (uint32_t i = 0; p && i < f->uChildCount; ++i, p = p->pNext) {
        if (p->uLevel != WC_LEVEL_PANE) continue;
        WcObject* g = p->pFirstChild;
        for (uint32_t j = 0; g && j < p->uChildCount; ++j, g = g->pNext) {
            WcObject* s = g->pFirstChild;
            for (uint32_t k = 0; s && k < g->uChildCount; ++k, s = s->pNext) {
                if (s->uLevel != WC_LEVEL_SERIES || !s->uSeriesStyle || (s->uSeriesStyle & WCS_DRAWOBJ) || !s->pBars) continue;
                ChartSeriesView sv = {};
                uint32_t n;
                memcpy(&n, s->pBars, 4);   // record 0 holds the count
                sv.pFirst = s->pBars + sizeof(WcBar);
                sv.nStride = sizeof(WcBar);
                sv.nCount = int(n);
                sv.bPrice = true;
                v.push_back(sv);
            }
        }
    }
    return v;
}

}  // namespace

// Runs a builder of the axis over the frame's series and keeps what it built in the frame.
template <class F>
void BuildOnFrame(WcObject* f, F build) {
    ChartTimeAxis a = AxisOf(f);
    std::vector<ChartSeriesView> v = SeriesOf(f);
    build(&a, v.data(), int(v.size()));
    Store(f, a);
}

void ChartLibCollectRanges(WcObject* f) {
    BuildOnFrame(f, [](ChartTimeAxis* a, const ChartSeriesView* v, int n) { ChartLibCollectRanges(a, v, n); });
}

void ChartLibBuildDayTable(WcObject* f) {
    BuildOnFrame(f, [](ChartTimeAxis* a, const ChartSeriesView* v, int n) { ChartLibBuildDayTable(a, v, n); });
}

void ChartLibBuildMinuteTable(WcObject* f) {
    BuildOnFrame(f, [](ChartTimeAxis* a, const ChartSeriesView* v, int n) { ChartLibBuildMinuteTable(a, v, n); });
}

void ChartLibPlaceDays(WcContext* c) {
    ChartTimeAxis a = AxisOf(c->pFrame);
    if (!a.pMap || !a.pTable) return;
    ChartLibPlaceDays(&a);
    Store(c->pFrame, a);
}

void ChartLibPlaceMinutes(WcContext* c, int nLast) {
    ChartTimeAxis a = AxisOf(c->pFrame);
    if (!a.pMap || !a.pTable) return;
    ChartLibPlaceMinutes(&a, nLast);
    Store(c->pFrame, a);
}

int ChartLibSlotOfAnchor(WcContext* c, uint32_t uDay, uint32_t uTime) {
    if (!c || !c->pFrame || !c->pFrame->pSlotTable) return 0;
    ChartTimeAxis a = AxisOf(c->pFrame);
    return ChartLibSlotOfAnchor(&a, int32_t(uDay), uTime);
}

int ChartLibPointToAnchor(WcContext* c, POINT pt, WdAnchor* pOut) {
    if (!c || !c->pFrame) return 0;
    ChartTimeAxis a = AxisOf(c->pFrame);
    int b = ChartLibPointToAnchor(&a, pt.x, pOut);
    // The value at y on the scale the figure uses: the left one when the pane shows it.
    if (WcObject* p = c->pPane) {
        const WcScale& s = p->aScale[(p->uScaleBits & 2) ? 1 : 0];
        int h = p->nInnerHeight ? p->nInnerHeight : 1;
        pOut->fPrice = s.fTop - s.fRange * float(pt.y - p->nInnerTop - c->pFrame->rc.top) / float(h);
    }
    return b;
}

BOOL ChartLibAnchorsToPixels(WcContext* c, WcFigure* pOut, int nCount) {
    if (!c || !c->pFrame || !c->pSeries || !c->pSeries->pBars || !c->pPane) return FALSE;
    const WdObjectRec* r = reinterpret_cast<const WdObjectRec*>(c->pSeries->pBars);
    // Figures are drawn into the pane's bitmap: x from the frame's left, y from the pane's
    // inner top.
    ChartTimeAxis a = AxisOf(c->pFrame);
    a.nPlotLeft = c->pFrame->nPlotLeft;
    WcObject* p = c->pPane;
    const WcScale& s = p->aScale[(p->uScaleBits & 2) ? 1 : 0];
    if (nCount > 3) nCount = 3;
    BOOL bAll = ChartLibAnchorsToPoints(&a, r->aAnchor, nCount, s.fTop, s.fRange, 0, p->nInnerHeight, pOut->apt) ? TRUE : FALSE;
    pOut->hdc = c->hdcMem ? c->hdcMem : c->hdc;
    pOut->pPane = p;
    pOut->nBarCount = c->pFrame->nBarCount;
    pOut->nRight = a.nPlotLeft + a.nPlotWidth;
    pOut->nBottom = p->nInnerHeight;
    pOut->nPoints = nCount;
    return bAll;
}

BOOL ChartLibMapSeries(WcContext* c) {
    WcObject* f = c->pFrame;
    ChartTimeAxis a = AxisOf(f);
    if (!a.pMap) return FALSE;
    int nBars = f->nBarCount;
    BOOL bOlder = FALSE;
    WcObject* p = f->pFirstChild;
    for (uint32_t i = 0; p && i < f->uChildCount; ++i, p = p->pNext) {
        if (p->uLevel != WC_LEVEL_PANE) continue;
        for (WcScale& sc : p->aScale) {
            sc.fMax = -FLT_MAX;
            sc.fMin = FLT_MAX;
        }
        WcObject* g = p->pFirstChild;
        for (uint32_t j = 0; g && j < p->uChildCount; ++j, g = g->pNext) {
            WcObject* s = g->pFirstChild;
            for (uint32_t k = 0; s && k < g->uChildCount; ++k, s = s->pNext) {
                if (s->uLevel != WC_LEVEL_SERIES || !s->uSeriesStyle || (s->uSeriesStyle & WCS_DRAWOBJ)) continue;
                ChartLibFree(s->pIndexMap);
                s->pIndexMap = static_cast<int32_t*>(ChartLibAlloc((size_t(nBars) + 2) * sizeof(int32_t)));
                s->nIndexMapSize = s->pIndexMap ? nBars + 2 : 0;
                s->fSeriesMax = -FLT_MAX;
                s->fSeriesMin = FLT_MAX;
                if (!s->pIndexMap || !s->pBars) continue;
                ChartSeriesView v = {};
                uint32_t n;
                memcpy(&n, s->pBars, 4);   // record 0 holds the count
                v.pFirst = s->pBars + sizeof(WcBar);
                v.nStride = sizeof(WcBar);
                v.nCount = int(n);
                v.bPrice = true;
                v.pIndexMap = s->pIndexMap;
                if (ChartLibMapSeries(&a, &v, 1)) bOlder = TRUE;
                // The extremes of what is shown: the four prices of a price series, else its
                // value (which may live in a value array of its own).
                bool bPrice = (s->uSeriesStyle & (WCS_BARS | WCS_CANDLES)) != 0;
                auto fold = [&](float x) {
                    if (x == -FLT_MAX) return;
                    if (x > s->fSeriesMax) s->fSeriesMax = x;
                    if (x < s->fSeriesMin) s->fSeriesMin = x;
                };
                for (int m = 1; m <= nBars; ++m) {
                    int r = s->pIndexMap[m];
                    if (!r) continue;
                    const WcBar* b = reinterpret_cast<const WcBar*>(s->pBars) + r;
                    if (bPrice) {
                        fold(b->fOpen);
                        fold(b->fHigh);
                        fold(b->fLow);
                        fold(b->fClose);
                    } else {
                        fold(ChartLibSeriesValue(s, r, 0));
                    }
                }
                if (int r = s->pIndexMap[nBars]) {
                    const WcBar* b = reinterpret_cast<const WcBar*>(s->pBars) + r;
                    if (bPrice) {
                        s->afNewest[0] = b->fOpen;
                        s->afNewest[1] = b->fHigh;
                        s->afNewest[2] = b->fLow;
                        s->afNewest[3] = b->fClose;
                    } else {
                        s->afNewest[0] = ChartLibSeriesValue(s, r, 0);
                    }
                }
                for (int sc = 0; sc < 2; ++sc) {
                    if (!(s->uScaleBits & (1u << sc)) || s->fSeriesMin == FLT_MAX) continue;
                    WcScale& ws = p->aScale[sc];
                    if (s->fSeriesMax > ws.fMax) ws.fMax = s->fSeriesMax;
                    if (s->fSeriesMin < ws.fMin) ws.fMin = s->fSeriesMin;
                }
                g->uScaleBits |= s->uScaleBits & 3;
                p->uScaleBits |= s->uScaleBits & 3;
            }
        }
    }
    return bOlder;
}
