// The time map on a frame object: the frame's slot table, date ranges and slot map seen as a
// ChartTimeAxis, so that the table builders and the anchor conversions run on the frame.
#include <float.h>
#include <string.h>

#include <vector>

#include "WcTimeMap.h"
#include "WinChartInt.h"
#include "charts/VfmBars.h"

namespace {

// The axis is a copy of the fields, but its pointers are the frame's own tables. After a call that
// may replace a table or change a count, Store has to follow, or the frame keeps stale values.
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
    // The plot's left edge is given in the control's coordinates, as mouse points are;
    // ChartLibAnchorsToPixels replaces it with the frame's own.
    a.nPlotLeft = f->rc.left + f->nPlotLeft;
    a.nPlotWidth = f->nPlotWidth;
    return a;
}

// Writes back what the builders and placers may change. The period, bar count, slot map pointer
// and plot position are not written back; the map's entries are changed in place.
void Store(WcObject* f, const ChartTimeAxis& a) {
    f->uLastDate = a.uLastDate;
    f->uLastTime = a.uLastTime;
    f->pSlotTable = a.pTable;
    f->nSlotCount = a.nTableCount;
    // The slot capacity only grows here, while the range capacity below is set to exactly the
    // count.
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
                // Style 0 is not plotted, and a drawing object's pBars is no bar array, so reading
                // a count from it would give nonsense.
                if (s->uLevel != WC_LEVEL_SERIES || !s->uSeriesStyle || (s->uSeriesStyle & WCS_DRAWOBJ) || !s->pBars) continue;
                ChartSeriesView sv = {};
                uint32_t n;
                memcpy(&n, s->pBars, 4);   // record 0 holds the count
                // The view starts at record 1 and points into the series' own memory, so it is
                // good only while those records stay in place.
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
    // The views are collected before the builder runs, and the frame takes over the tables only
    // after it returns.
    ChartTimeAxis a = AxisOf(f);
    std::vector<ChartSeriesView> v = SeriesOf(f);
    build(&a, v.data(), int(v.size()));
    Store(f, a);
}

// The inner call picks the overload that takes a ChartTimeAxis, so this does not call itself; the
// two builders below work the same way.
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
    // Placing needs a slot map and a table that was built first; without either the frame is left
    // as it is.
    if (!a.pMap || !a.pTable) return;
    ChartLibPlaceDays(&a);
    Store(c->pFrame, a);
}

// nLast is the last slot to place; ChartLibDrawChart passes nBarCount + 1, the slot it has just
// given a time.
void ChartLibPlaceMinutes(WcContext* c, int nLast) {
    ChartTimeAxis a = AxisOf(c->pFrame);
    if (!a.pMap || !a.pTable) return;
    ChartLibPlaceMinutes(&a, nLast);
    Store(c->pFrame, a);
}

int ChartLibSlotOfAnchor(WcContext* c, uint32_t uDay, uint32_t uTime) {
    // Answers 0 when there is no table to search. The lookup stores nothing back in the frame.
    if (!c || !c->pFrame || !c->pFrame->pSlotTable) return 0;
    ChartTimeAxis a = AxisOf(c->pFrame);
    return ChartLibSlotOfAnchor(&a, int32_t(uDay), uTime);
}

// The point is in the control's coordinates. Without a frame the answer is 0 and pOut is
// untouched; without a current pane no price is computed here.
int ChartLibPointToAnchor(WcContext* c, POINT pt, WdAnchor* pOut) {
    if (!c || !c->pFrame) return 0;
    ChartTimeAxis a = AxisOf(c->pFrame);
    int b = ChartLibPointToAnchor(&a, pt.x, pOut);
    // The value at y on the scale the figure uses: the left one when the pane shows it.
    if (WcObject* p = c->pPane) {
        const WcScale& s = p->aScale[(p->uScaleBits & 2) ? 1 : 0];
        // A pane with no inner height is treated as 1 pixel high to avoid dividing by zero.
        int h = p->nInnerHeight ? p->nInnerHeight : 1;
        // The reverse of the drawing's value-to-y step: with top 50, range 10 and height 200, a
        // point 100 pixels below the inner top gives 50 - 10 * 100 / 200 = 45.
        pOut->fPrice = s.fTop - s.fRange * float(pt.y - p->nInnerTop - c->pFrame->rc.top) / float(h);
    }
    return b;
}

BOOL ChartLibAnchorsToPixels(WcContext* c, WcFigure* pOut, int nCount) {
    // The current series must be a drawing object, since its pBars is read as a WdObjectRec. When
    // anything is missing the figure is left unfilled.
    if (!c || !c->pFrame || !c->pSeries || !c->pSeries->pBars || !c->pPane) return FALSE;
    const WdObjectRec* r = reinterpret_cast<const WdObjectRec*>(c->pSeries->pBars);
    // Figures are drawn into the pane's bitmap: x from the frame's left, y from the pane's
    // inner top.
    ChartTimeAxis a = AxisOf(c->pFrame);
    a.nPlotLeft = c->pFrame->nPlotLeft;
    WcObject* p = c->pPane;
    // The scale is chosen by the pane's bits, as in ChartLibPointToAnchor, so an anchor set with
    // the mouse is drawn on the scale it was read from.
    const WcScale& s = p->aScale[(p->uScaleBits & 2) ? 1 : 0];
    // The capped number is also what nPoints reports.
    if (nCount > 3) nCount = 3;
    // The y range starts at 0 because ChartLibPlotSeries has already moved the DC's origin to the
    // inner top. The remaining fields are filled even when the result is FALSE.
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
    // Without a slot map nothing is mapped and the old maps and extremes stay.
    if (!a.pMap) return FALSE;
    int nBars = f->nBarCount;
    BOOL bOlder = FALSE;
    WcObject* p = f->pFirstChild;
    for (uint32_t i = 0; p && i < f->uChildCount; ++i, p = p->pNext) {
        if (p->uLevel != WC_LEVEL_PANE) continue;
        for (WcScale& sc : p->aScale) {
            // The extremes start inverted, so the first value seen replaces both. A scale no
            // series reaches keeps -FLT_MAX and FLT_MAX.
            sc.fMax = -FLT_MAX;
            sc.fMin = FLT_MAX;
        }
        WcObject* g = p->pFirstChild;
        for (uint32_t j = 0; g && j < p->uChildCount; ++j, g = g->pNext) {
            WcObject* s = g->pFirstChild;
            for (uint32_t k = 0; s && k < g->uChildCount; ++k, s = s->pNext) {
                if (s->uLevel != WC_LEVEL_SERIES || !s->uSeriesStyle || (s->uSeriesStyle & WCS_DRAWOBJ)) continue;
                ChartLibFree(s->pIndexMap);
                // The map is made anew with one entry for each of the slots 0 to nBars + 1. If the
                // allocation fails the size is 0 and the series adds nothing to the scales.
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
                // Giving the axis call the map makes it fill the series' own array.
                v.pIndexMap = s->pIndexMap;
                if (ChartLibMapSeries(&a, &v, 1)) bOlder = TRUE;
                // The extremes of what is shown: the four prices of a price series, else its
                // value (which may live in a value array of its own).
                bool bPrice = (s->uSeriesStyle & (WCS_BARS | WCS_CANDLES)) != 0;
                auto fold = [&](float x) {
                    // -FLT_MAX marks a missing value and would otherwise pull the minimum down to
                    // the bottom of the float range.
                    if (x == -FLT_MAX) return;
                    if (x > s->fSeriesMax) s->fSeriesMax = x;
                    if (x < s->fSeriesMin) s->fSeriesMin = x;
                };
                // Only slots 1 to nBars count; the spare slot after the newest adds nothing to the
                // extremes.
                for (int m = 1; m <= nBars; ++m) {
                    int r = s->pIndexMap[m];
                    if (!r) continue;
                    // Record numbers count from the start of the block, where record 0 holds the
                    // count, so r is added without subtracting 1.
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
                // These are the values ChartLibUpdateNewest compares with on the next redraw.
                // Entries a value series does not use must stay -FLT_MAX, as they do there, or the
                // comparison would always see a change.
                for (float& x : s->afNewest) x = -FLT_MAX;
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
                    // A minimum still at FLT_MAX means no value was found, and such a series must
                    // not touch the scale.
                    if (!(s->uScaleBits & (1u << sc)) || s->fSeriesMin == FLT_MAX) continue;
                    WcScale& ws = p->aScale[sc];
                    if (s->fSeriesMax > ws.fMax) ws.fMax = s->fSeriesMax;
                    if (s->fSeriesMin < ws.fMin) ws.fMin = s->fSeriesMin;
                }
                // Passing the bits up tells the pane which scales its series use. They are only
                // added here, not cleared.
                g->uScaleBits |= s->uScaleBits & 3;
                p->uScaleBits |= s->uScaleBits & 3;
            }
        }
    }
    return bOlder;
}

namespace {

bool IsPriceSeries(const WcObject* s) { return (s->uSeriesStyle & (WCS_BARS | WCS_CANDLES)) != 0; }
// The same test as in SeriesOf, except that a series without records passes too; the callers check
// pBars themselves.
bool IsMapped(const WcObject* s) {
    return s->uLevel == WC_LEVEL_SERIES && s->uSeriesStyle && !(s->uSeriesStyle & WCS_DRAWOBJ);
}

// Runs f(pane, group, series) on every mapped series of the frame.
template <class F>
void ForEachMapped(WcObject* f, F fn) {
    ChartLibForEachChild(f, WC_LEVEL_PANE, [&](WcObject* p) {
        ChartLibForEachChild(p, WC_LEVEL_GROUP, [&](WcObject* g) {
            ChartLibForEachChild(g, WC_LEVEL_SERIES, [&](WcObject* s) {
                if (IsMapped(s)) fn(p, g, s);
            });
        });
    });
}

// Widens the extremes but never narrows them; only a reset to -FLT_MAX and FLT_MAX starts them
// afresh.
void FoldSeries(WcObject* s, float v) {
    if (v == -FLT_MAX) return;
    if (v > s->fSeriesMax) s->fSeriesMax = v;
    if (v < s->fSeriesMin) s->fSeriesMin = v;
}

// Widens the pane's scales by the series' extremes; marks a scale whose extremes grew.
void FoldIntoPane(WcObject* p, WcObject* g, WcObject* s) {
    // Scale i belongs to bit i both in the scale bits and in the dirty bits: a series maximum of
    // 52 on a first scale that ended at 50 raises it to 52 and sets dirty bit 0.
    for (int i = 0; i < 2; ++i) {
        if (!(s->uScaleBits & (1u << i)) || s->fSeriesMin == FLT_MAX) continue;
        WcScale& sc = p->aScale[i];
        if (s->fSeriesMax > sc.fMax) {
            sc.fMax = s->fSeriesMax;
            p->uDirty |= 1u << i;
        }
        if (s->fSeriesMin < sc.fMin) {
            sc.fMin = s->fSeriesMin;
            p->uDirty |= 1u << i;
        }
    }
    g->uScaleBits |= s->uScaleBits & 3;
    p->uScaleBits |= s->uScaleBits & 3;
}

}  // namespace

// Called with FALSE on a rebuild, which starts the scales afresh, and with TRUE on a live redraw,
// where they can only widen.
void ChartLibMapTicks(WcContext* c, BOOL bLeaveScales) {
    WcObject* f = c->pFrame;
    WcSlot* m = f->pSlotMap;
    if (!m) return;
    int bc = f->nBarCount;
    bool bStart = f->nCountdown == f->nCountdownStart;
    // The newest ticks go to the slot the countdown leaves room after: the slots right of it
    // fill one per redraw until the next rebuild.
    int nNewest = bc - (f->nCountdown > 0 ? f->nCountdown : 0);
    if (nNewest < 1) nNewest = bc;
    // A slot left of the strip that changes its record (more ticks arrived than redraws) is
    // only shown right by a full draw.
    int nStripFirst = bc - f->nCountdown;
    bool bShifted = false;
    if (!bLeaveScales)
        ChartLibForEachChild(f, WC_LEVEL_PANE, [&](WcObject* p) {
            for (WcScale& sc : p->aScale) {
                sc.fMax = -FLT_MAX;
                sc.fMin = FLT_MAX;
            }
        });
    bool bClearSlots = true;
    ForEachMapped(f, [&](WcObject* p, WcObject* g, WcObject* s) {
        // The map is made again when its size no longer fits the bar count, when there is none, or
        // when a countdown starts over and the ticks move back to the left.
        bool bReplace = s->nIndexMapSize != bc + 2 || !s->pIndexMap || bStart;
        if (bReplace) {
            ChartLibFree(s->pIndexMap);
            s->pIndexMap = static_cast<int32_t*>(ChartLibAlloc((size_t(bc) + 2) * sizeof(int32_t)));
            s->nIndexMapSize = s->pIndexMap ? bc + 2 : 0;
            if (bClearSlots) {
                // The slots take their dates and times from the records they show.
                for (int j = 1; j <= bc; ++j) {
                    // The x positions are kept because the slots get new ones only later in the
                    // draw. Clearing happens once for the whole call, so a later series does not
                    // wipe what an earlier one has entered.
                    int x = m[j].nX;
                    memset(&m[j], 0, sizeof m[j]);
                    m[j].nX = x;
                }
                bClearSlots = false;
            }
        }
        if (!s->pIndexMap) return;
        if (!bLeaveScales || bReplace) {
            s->fSeriesMax = -FLT_MAX;
            s->fSeriesMin = FLT_MAX;
        }
        if (!s->pBars) return;
        bool bPrice = IsPriceSeries(s);
        int k = ChartLibRecordCount(s);
        for (int j = nNewest; j >= 1 && k >= 1; --j, --k) {
            // Once a slot already shows the right record, the ones left of it do too. Say slot 90
            // shows record 500: after record 501 arrives it goes to slot 91, slot 90 matches and
            // the loop ends after one step.
            if (s->pIndexMap[j] == k) break;
            // Without a new tick, record 500 itself moves to slot 91 and slot 90 must take 499.
            // Slot 90 lies left of the strip, so the whole chart has to be drawn.
            if (!bReplace && j < nStripFirst) bShifted = true;
            const WcBar* b = reinterpret_cast<const WcBar*>(s->pBars) + k;
            if (m[j].nDay != int32_t(b->uDay)) ChartLibSetDayBytes(&m[j], int32_t(b->uDay));
            m[j].uTime = b->uTime;
            m[j].uFlags |= WCSLOT_DATA;
            s->pIndexMap[j] = k;
            if (bPrice) {
                // High and low widen the scale only when the style shows them, while the close
                // always does. ChartLibMapSeries folds all four prices instead.
                if (s->uSeriesStyle & WCS_HIGH) FoldSeries(s, b->fHigh);
                if (s->uSeriesStyle & WCS_LOW) FoldSeries(s, b->fLow);
                FoldSeries(s, b->fClose);
            } else {
                FoldSeries(s, ChartLibSeriesValue(s, k, 0));
            }
        }
        FoldIntoPane(p, g, s);
    });
    // ChartLibDrawChart reads this flag after the mapping, so the same draw already becomes a full
    // one.
    if (bShifted) f->uRedraw |= WCR_REBUILD;
}

void ChartLibUpdateNewest(WcContext* c) {
    WcObject* f = c->pFrame;
    WcSlot* m = f->pSlotMap;
    if (!m) return;
    int bc = f->nBarCount;
    // From period kind 4 on the date alone identifies a slot; the minute kinds compare the time as
    // well.
    bool bDays = f->nPeriodKind >= 4;
    int P = f->nPeriodMinutes > 0 ? f->nPeriodMinutes : 1;
    const WcSlot& newest = m[bc];
    ForEachMapped(f, [&](WcObject* p, WcObject* g, WcObject* s) {
        // A map made for another number of bars is left alone, since its last entry would not be
        // the newest slot.
        if (!s->pIndexMap || s->nIndexMapSize != bc + 2 || !s->pBars) return;
        int N = ChartLibRecordCount(s);
        // A record that opened the newest slot since the map was built is tied to it.
        if (!s->pIndexMap[bc] && N > 0) {
            const WcBar* b = reinterpret_cast<const WcBar*>(s->pBars) + N;
            // The record's time is first aligned to its bar, so a record from inside the period
            // matches the slot. Only the upper 16 bits of the times are compared.
            bool bSame = int32_t(b->uDay) == newest.nDay &&
                         (bDays || (AlignBarTime(b->uDay, b->uTime, P, f->nOpenMinute) & 0xFFFF0000u) ==
                                       (newest.uTime & 0xFFFF0000u));
            if (bSame) {
                s->pIndexMap[bc] = N;
                m[bc].uFlags |= WCSLOT_DATA;
            }
        }
        int k = s->pIndexMap[bc];
        // Slot without a record, or a record number beyond the present count: there is nothing to
        // read.
        if (k < 1 || k > N) return;
        float af[4] = {-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
        const WcBar* b = reinterpret_cast<const WcBar*>(s->pBars) + k;
        bool bPrice = IsPriceSeries(s);
        if (bPrice) {
            af[0] = b->fOpen;
            af[1] = b->fHigh;
            af[2] = b->fLow;
            af[3] = b->fClose;
        } else {
            af[0] = ChartLibSeriesValue(s, k, 0);
        }
        // Unchanged values end here, so a redraw without news neither widens a scale nor marks it
        // dirty.
        if (memcmp(af, s->afNewest, sizeof af) == 0) return;
        memcpy(s->afNewest, af, sizeof af);
        // The extremes can only grow here: if the newest high is corrected from 52 to 51, a series
        // maximum of 52 stays until ChartLibMapSeries runs again. A value series folds just its
        // one value.
        for (int i = 0; i < (bPrice ? 4 : 1); ++i) FoldSeries(s, af[i]);
        FoldIntoPane(p, g, s);
    });
}
