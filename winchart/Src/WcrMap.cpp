// The time map: slot tables of day and minute charts, the slot map, series mapping and the
// conversions between anchors and pixels.
#include "WcTimeMap.h"

#include <float.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

#include "charts/VfmBars.h"
#include "feed/Feed.h"

namespace {

// Lays the records of chart series out as a row of time slots and converts between those slots,
// anchors and pixels. The build functions collect date ranges from the records and fill pTable
// from its newest end backwards. The place functions then copy a window of that table into pMap
// and leave its end in nOffset, on which the anchor conversions rest. ChartLibMapSeries links
// records to the placed slots. The map must therefore be sized and the table built before placing,
// and placing comes before mapping and converting.
const uint32_t kTimeMask = 0xFFFF0000u;

// A time packs the hour in its top byte and the minute in the next: 0x091E0000 is 9:30, which
// gives 570.
int MinuteOf(uint32_t t) { return int(t >> 24) * 60 + int((t >> 16) & 0xFF); }
uint32_t TimeOf(int m) { return (uint32_t(m / 60) << 24) | (uint32_t(m % 60) << 16); }
// With the day in the high half and the time in the low half, one unsigned comparison orders two
// moments. The mask drops everything below the minute.
uint64_t Key(int32_t nDay, uint32_t uTime) { return (uint64_t(uint32_t(nDay)) << 32) | (uTime & kTimeMask); }
// Records are numbered from 1, so k = 0 would read before the buffer. The memcpy is needed because
// the stride need not keep the fields aligned.
int32_t RecDay(const ChartSeriesView& s, int k) {
    int32_t d;
    memcpy(&d, s.pFirst + size_t(s.nStride) * (k - 1), 4);
    return d;
}
uint32_t RecTime(const ChartSeriesView& s, int k) {
    uint32_t t;
    memcpy(&t, s.pFirst + size_t(s.nStride) * (k - 1) + 4, 4);
    return t & kTimeMask;
}
float RecFloat(const ChartSeriesView& s, int k, int off) {
    float f;
    memcpy(&f, s.pFirst + size_t(s.nStride) * (k - 1) + off, 4);
    return f;
}
// Saturday and Sunday by the day numbers' week: (d - 1) mod 7 is 0 on a Saturday.
int WeekdayIndex(int32_t d) { return int(((int64_t(d) - 1) % 7 + 7) % 7); }

// The frame's slot table and date ranges live on the program's general heap.
void* HeapGrow(void* p, size_t cb) {
    // HeapReAlloc needs an existing block, so a null pointer takes the HeapAlloc path. The zero
    // flag clears only newly added bytes; the old contents stay after a resize.
    return p ? HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, p, cb) : HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, cb);
}
void HeapRelease(void* p) {
    if (p) HeapFree(GetProcessHeap(), 0, p);
}

// Sizes the table to n slots but at least one, so an empty table still has a valid block. On
// failure *pp is left alone and still owns the old block.
bool Grow(WcSlot** pp, int n) {
    WcSlot* p = static_cast<WcSlot*>(HeapGrow(*pp, sizeof(WcSlot) * (n > 0 ? n : 1)));
    if (!p) return false;
    *pp = p;
    return true;
}

void FillMinuteSlot(WcSlot* s, int32_t nDay, int nMinute) {
    // Clears the slot first, since a reused table still holds old flags; the day bytes and the
    // minute flag must be written after this.
    memset(s, 0, sizeof *s);
    s->uTime = TimeOf(nMinute);
    ChartLibSetDayBytes(s, nDay);
    s->uFlags = WCSLOT_MINUTE;
}

// The grid start of the last bucket of a day.
int LastBucket(int nPeriod, int nOpen) {
    // The bucket grid is shifted by the opening minute. With a period of 60 and an opening at 570,
    // r is 30 and the result is 1439 - 1409 % 60 = 1410, or 23:30.
    int r = nOpen % nPeriod;
    if (r > 1439) return 0;
    return 1439 - ((1439 - r) % nPeriod);
}

// A table slot (or none) into a map slot; the map slot keeps its x.
void CopySlot(WcSlot* pDst, const WcSlot* pSrc) {
    int x = pDst->nX;
    if (pSrc)
        *pDst = *pSrc;
    else
        memset(pDst, 0, sizeof *pDst);
    pDst->nX = x;
}

}  // namespace

// Period kinds from 4 up have one slot per day and ignore the time; the lower kinds use minute
// buckets.
bool ChartAxisIsDays(const ChartTimeAxis* a) { return a->nPeriodKind >= 4; }

// Nulling the pointers makes a second call harmless and lets the next build allocate afresh.
// nBarCount is kept.
void ChartLibFreeAxis(ChartTimeAxis* a) {
    HeapRelease(a->pTable);
    HeapRelease(a->pRanges);
    HeapRelease(a->pMap);
    a->pTable = nullptr;
    a->pRanges = nullptr;
    a->pMap = nullptr;
    a->nTableCount = a->nRanges = a->nTotalSlots = 0;
}

bool ChartLibSizeMap(ChartTimeAxis* a) {
    HeapRelease(a->pMap);
    // Two slots more than there are bars: the valid indexes run from 0 to nBarCount + 1. The new
    // block is zeroed, so x positions stored in the old map are lost.
    a->pMap = static_cast<WcSlot*>(HeapGrow(nullptr, (size_t(a->nBarCount) + 2) * sizeof(WcSlot)));
    return a->pMap != nullptr;
}

void ChartLibSetDayBytes(WcSlot* s, int32_t nDay) {
    tdDayDate dd = {};
    dd.nDayNumber = nDay;
    DayNumberToDate(&dd);
    // The day sits above three zero bits; the highest, 31 * 8 = 248, still fits the byte. The year
    // is split in two, so 2024 becomes century 20 and year 24.
    s->bDay8 = uint8_t(dd.nDay * 8);
    s->bMonth = uint8_t(dd.nMonth);
    s->bYear = uint8_t(dd.nYear % 100);
    s->bCentury = uint8_t(dd.nYear / 100);
    s->nDay = nDay;
}

// Reduces the records to date ranges: one range over everything for day charts, one per date with
// its earliest and latest time for minute charts. Returns the number of ranges, or -1 when memory
// runs out. nTotalSlots is filled for minute charts only.
int ChartLibCollectRanges(ChartTimeAxis* a, const ChartSeriesView* ps, int nSeries) {
    HeapRelease(a->pRanges);
    a->pRanges = nullptr;
    a->nRanges = 0;
    a->nTotalSlots = 0;
    bool bDays = ChartAxisIsDays(a);
    int nCap = 0;
    // May move the array, so a reference to a range must not be held across a call.
    auto add = [&](uint32_t d, uint32_t t) -> WcDateRange* {
        if (a->nRanges == nCap) {
            nCap += bDays ? 1 : 16;
            WcDateRange* p = static_cast<WcDateRange*>(HeapGrow(a->pRanges, sizeof(WcDateRange) * nCap));
            if (!p) return nullptr;
            a->pRanges = p;
        }
        WcDateRange* r = &a->pRanges[a->nRanges++];
        r->uFirstDate = r->uLastDate = d;
        r->uFirstTime = r->uLastTime = t;
        r->nSlots = 0;
        return r;
    };
    int nAt = 0;
    for (int i = 0; i < nSeries; ++i) {
        const ChartSeriesView& s = ps[i];
        for (int k = 1; k <= s.nCount; ++k) {
            uint32_t d = uint32_t(RecDay(s, k));
            uint32_t t = RecTime(s, k);
            // Day number 0 marks a record without a date and takes no part in the axis.
            if (d == 0) continue;
            if (bDays) {
                if (a->nRanges == 0) {
                    if (!add(d, t)) return -1;
                    continue;
                }
                WcDateRange& r = a->pRanges[0];
                if (d < r.uFirstDate) r.uFirstDate = d, r.uFirstTime = t;
                if (d > r.uLastDate) r.uLastDate = d, r.uLastTime = t;
                continue;
            }
            // The search starts where the previous record's date was found and wraps around.
            int j = -1;
            // Neighbouring records mostly share a date, so the first probe usually hits. With no
            // ranges yet the loop body is skipped, and with it the modulo by zero.
            for (int n = 0; n < a->nRanges; ++n) {
                int c = (nAt + n) % a->nRanges;
                if (a->pRanges[c].uFirstDate == d) { j = c; break; }
            }
            if (j < 0) {
                if (!add(d, t)) return -1;
                nAt = a->nRanges - 1;
                continue;
            }
            nAt = j;
            WcDateRange& r = a->pRanges[j];
            if (t < r.uFirstTime) r.uFirstTime = t;
            if (t > r.uLastTime) r.uLastTime = t;
        }
    }
    if (!bDays) {
        int P = a->nPeriod > 0 ? a->nPeriod : 1;
        for (int j = 0; j < a->nRanges; ++j) {
            WcDateRange& r = a->pRanges[j];
            for (uint32_t* pt : {&r.uFirstTime, &r.uLastTime}) {
                int h = int(*pt >> 24), m = int((*pt >> 16) & 0xFF);
                // Hour and minute are limited separately, so TimeOf never gets more than 23:59
                // here.
                if (h > 23) h = 23;
                if (m > 59) m = 59;
                *pt = AlignBarTime(uint32_t(r.uFirstDate), TimeOf(h * 60 + m), P, a->nOpen) & kTimeMask;
            }
            // Both ends count: from 9:30 to 9:45 with a period of 5 gives 15 / 5 + 1 = 4 slots.
            r.nSlots = (MinuteOf(r.uLastTime) - MinuteOf(r.uFirstTime)) / P + 1;
            a->nTotalSlots += r.nSlots;
        }
    }
    return a->nRanges;
}

// Builds one slot per weekday, whether or not a record exists for it, ending at the frame's last
// date. The records serve only to supply that date when it is 0. Returns false when memory runs
// out.
bool ChartLibBuildDayTable(ChartTimeAxis* a, const ChartSeriesView* ps, int nSeries) {
    if (ChartLibCollectRanges(a, ps, nSeries) < 0) return false;
    if (a->nRanges == 0) {
        // No dates at all: the axis ends at the frame's last date.
        WcDateRange r = {a->uLastDate, a->uLastTime, a->uLastDate, a->uLastTime, 0};
        a->pRanges = static_cast<WcDateRange*>(HeapGrow(nullptr, sizeof r));
        if (!a->pRanges) return false;
        a->pRanges[0] = r;
        a->nRanges = 1;
    }
    if (a->uLastDate == 0) {
        a->uLastDate = a->pRanges[0].uLastDate;
        a->uLastTime = a->pRanges[0].uLastTime;
    }
    // One more slot than there are bars, because ChartLibPlaceDays fills map slots 0 to nBarCount.
    int n = a->nBarCount + 1;
    if (!Grow(&a->pTable, n)) return false;
    a->nTableCount = n;
    int32_t d = int32_t(a->uLastDate);
    // The day steps back once per slot and the inner loop skips weekends: after a Monday, d passes
    // Sunday and Saturday and stops on Friday. A last date on a weekend also moves back to Friday.
    for (int i = n - 1; i >= 0; --i, --d) {
        while (WeekdayIndex(d) < 2) --d;
        WcSlot* s = &a->pTable[i];
        memset(s, 0, sizeof *s);
        ChartLibSetDayBytes(s, d);
        if (WeekdayIndex(d) == 2) s->uFlags |= WCSLOT_MONDAY;
    }
    // A new year or month against the weekday before each slot.
    for (int i = 0; i < n; ++i) {
        WcSlot* s = &a->pTable[i];
        WcSlot prev = {};
        if (i > 0) {
            prev = a->pTable[i - 1];
        } else {
            // The first slot has no neighbour in the table, so the weekday before it is worked out
            // to decide its flags.
            int32_t p = s->nDay - 1;
            while (WeekdayIndex(p) < 2) --p;
            ChartLibSetDayBytes(&prev, p);
        }
        if (prev.bYear != s->bYear || prev.bCentury != s->bCentury) s->uFlags |= WCSLOT_NEWYEAR;
        if (prev.bMonth != s->bMonth) s->uFlags |= WCSLOT_NEWMONTH;
    }
    return true;
}

// Fills the table with the minute buckets of each date's range, newest last, and pads the older
// end if there are too few. Returns false when memory runs out.
bool ChartLibBuildMinuteTable(ChartTimeAxis* a, const ChartSeriesView* ps, int nSeries) {
    if (ChartLibCollectRanges(a, ps, nSeries) < 0) return false;
    // Ranges arrive in the order their dates were met in the series; the backward fill below needs
    // them by date.
    std::sort(a->pRanges, a->pRanges + a->nRanges,
              [](const WcDateRange& x, const WcDateRange& y) { return x.uFirstDate < y.uFirstDate; });
    int P = a->nPeriod > 0 ? a->nPeriod : 1;
    // Room for every bucket in the data and at least for one screen of bars. In the first case the
    // ranges can fill the table exactly and no padding follows.
    int n = std::max(a->nTotalSlots, a->nBarCount);
    if (!Grow(&a->pTable, n)) return false;
    a->nTableCount = n;
    int i = n - 1;
    int32_t d = int32_t(a->uLastDate);
    // Without ranges the padding starts one period before this last time; otherwise the loop below
    // moves d and m to the oldest bucket written.
    int m = MinuteOf(AlignBarTime(uint32_t(d), a->uLastTime, P, a->nOpen));
    for (int j = a->nRanges - 1; j >= 0 && i >= 0; --j) {
        const WcDateRange& r = a->pRanges[j];
        int first = MinuteOf(r.uFirstTime);
        for (int t = MinuteOf(r.uLastTime); t >= first && i >= 0; t -= P) FillMinuteSlot(&a->pTable[i--], int32_t(r.uFirstDate), t);
        d = int32_t(r.uFirstDate);
        m = first;
    }
    // The ranges do not fill the table: go on backwards one period at a time.
    while (i >= 0) {
        m -= P;
        if (m < 0) {
            --d;
            // Going below midnight continues on the previous day's grid: with a period of 60 and
            // an opening at 570, 0:30 is followed by 23:30 of the day before.
            m = LastBucket(P, a->nOpen);
        }
        FillMinuteSlot(&a->pTable[i--], d, m);
    }
    for (int k = 0; k < n; ++k) {
        WcSlot* s = &a->pTable[k];
        if (k == 0 || a->pTable[k - 1].nDay != s->nDay) {
            s->uFlags |= WCSLOT_NEWDATE | WCSLOT_HOUR;
            continue;
        }
        int pm = MinuteOf(a->pTable[k - 1].uTime), cm = MinuteOf(s->uTime);
        // Marks the first slot of each hour and half hour. 9:25 to 9:30 and 9:55 to 10:00 set the
        // flag, 10:00 to 10:05 does not. Comparing with the previous slot also works when no
        // bucket starts exactly on the hour.
        if (pm / 60 != cm / 60 || (pm % 60 < 30 && cm % 60 >= 30)) s->uFlags |= WCSLOT_HOUR;
    }
    return true;
}

// Puts the newest table day not after uLastDate on map slot nBarCount and older days to its left.
// Map slots beyond the table's old end are emptied, and all of them when no day qualifies.
void ChartLibPlaceDays(ChartTimeAxis* a) {
    int pos = -1;
    for (int i = a->nTableCount - 1; i >= 0; --i)
        if (uint32_t(a->pTable[i].nDay) <= a->uLastDate) { pos = i; break; }
    // Stored as position plus one for day charts, whereas minute charts store the position itself;
    // ChartLibMapSlotOfTable evens this out.
    a->nOffset = pos + 1;
    for (int mslot = a->nBarCount, p = pos; mslot >= 0; --mslot, --p) CopySlot(&a->pMap[mslot], p >= 0 ? &a->pTable[p] : nullptr);
}

// Fills map slots nLast - 1 down to 1 with the buckets up to the time already held in slot nLast.
// The caller must have set that slot first; it and slot 0 are not written.
void ChartLibPlaceMinutes(ChartTimeAxis* a, int nLast) {
    const WcSlot& e = a->pMap[nLast];
    uint64_t edge = Key(e.nDay, e.uTime);
    int pos = -1;
    for (int i = a->nTableCount - 1; i >= 0; --i)
        if (Key(a->pTable[i].nDay, a->pTable[i].uTime) <= edge) { pos = i; break; }
    a->nOffset = pos;
    for (int mslot = nLast - 1, p = pos; mslot >= 1; --mslot, --p) {
        CopySlot(&a->pMap[mslot], p >= 0 ? &a->pTable[p] : nullptr);
        a->pMap[mslot].uFlags &= ~uint32_t(WCSLOT_LABEL);
    }
}

// Links each record to its map slot, flags slots that have data and finds each series' value
// range. Returns true if some record lies before map slot 1. The map must be placed already;
// pIndexMap, if given, must hold nBarCount + 2 entries.
bool ChartLibMapSeries(ChartTimeAxis* a, ChartSeriesView* ps, int nSeries) {
    bool bOlder = false;
    bool bDays = ChartAxisIsDays(a);
    int bc = a->nBarCount;
    const WcSlot& newest = a->pMap[bc];
    const WcSlot& first = a->pMap[1];
    auto key = [&](int32_t d, uint32_t t) { return bDays ? Key(d, 0) : Key(d, t); };
    int P = a->nPeriod > 0 ? a->nPeriod : 1;
    for (int i = 0; i < nSeries; ++i) {
        ChartSeriesView& s = ps[i];
        // A series with no value on the map keeps fMin above fMax, which tells the caller that the
        // range is empty.
        s.fMin = FLT_MAX;
        s.fMax = -FLT_MAX;
        if (s.pIndexMap) memset(s.pIndexMap, 0, sizeof(int32_t) * (size_t(bc) + 2));
        int cur = 1;
        for (int k = 1; k <= s.nCount; ++k) {
            int32_t d = RecDay(s, k);
            if (d == 0 || d > newest.nDay) continue;
            // A minute record falls in the bucket its time starts.
            uint64_t rk = key(d, AlignBarTime(uint32_t(d), RecTime(s, k), P, a->nOpen));
            // An emptied slot 1 has key 0, so nothing counts as older when the table does not
            // reach that far back.
            if (rk < key(first.nDay, first.uTime)) {
                bOlder = true;
                continue;
            }
            // The cursor moves from the previous match; records come oldest first.
            while (cur < bc && key(a->pMap[cur].nDay, a->pMap[cur].uTime) < rk) ++cur;
            while (cur > 1 && key(a->pMap[cur].nDay, a->pMap[cur].uTime) > rk) --cur;
            // No slot has this key, as with a Saturday record on a day chart; the record is left
            // out of map and range.
            if (key(a->pMap[cur].nDay, a->pMap[cur].uTime) != rk) continue;
            a->pMap[cur].uFlags |= WCSLOT_DATA;
            // Record numbers start at 1, so 0 means no record. When several records share a slot
            // the last one wins, yet all of them count in the range.
            if (s.pIndexMap) s.pIndexMap[cur] = k;
            auto fold = [&](float v) {
                // -FLT_MAX stands for a missing value and would otherwise ruin the minimum.
                if (v == -FLT_MAX) return;
                if (v < s.fMin) s.fMin = v;
                if (v > s.fMax) s.fMax = v;
            };
            if (s.bPrice)
                for (int off = 8; off <= 20; off += 4) fold(RecFloat(s, k, off));
            else
                fold(RecFloat(s, k, s.nValueOffset));
        }
    }
    return bOlder;
}

// Returns the 1-based table slot of an anchor, or 0 if there is none. On minute charts it takes
// the day's first slot at or after the time: with 5-minute slots, 9:32 finds 9:35. A time after
// the day's last slot gives 0.
int ChartLibSlotOfAnchor(const ChartTimeAxis* a, int32_t nDay, uint32_t uTime) {
    bool bDays = ChartAxisIsDays(a);
    // Every entry counts, the newest included: a figure anchored on the newest bar of a day
    // chart is drawn there.
    int n = a->nTableCount;
    for (int i = 0; i < n; ++i) {
        const WcSlot& s = a->pTable[i];
        if (s.nDay != nDay) continue;
        if (bDays || (s.uTime & kTimeMask) >= (uTime & kTimeMask)) return i + 1;
    }
    return 0;
}

int ChartLibMapSlotOfTable(const ChartTimeAxis* a, int nTableIndex) {
    // For day charts the added 1 cancels the one in nOffset: the table slot at 0-based position
    // nOffset - 1 lands on map slot nBarCount. For minute charts position nOffset lands there.
    return nTableIndex - 1 + a->nBarCount - a->nOffset + (ChartAxisIsDays(a) ? 1 : 0);
}

int ChartLibSlotX(const ChartTimeAxis* a, int nMapSlot) {
    // The width is divided into nBarCount + 1 steps, so slot 0 is the left edge and slot nBarCount
    // + 1 the right. With 99 bars on 500 pixels, slot 10 is 50 pixels in.
    return int(a->nPlotLeft + double(unsigned(a->nPlotWidth)) * nMapSlot / (a->nBarCount + 1) + 0.5);
}

int ChartLibBarAtX(const ChartTimeAxis* a, int x) {
    if (a->nPlotWidth <= 0) return a->nBarCount + 1;
    // Rounds to the nearest slot: with 99 bars on 500 pixels, 52 pixels gives 10 and 53 gives 11.
    // Only the upper end is limited; a point left of the plot can give a negative number.
    int b = int(double(x - a->nPlotLeft) * (a->nBarCount + 1) / a->nPlotWidth + 0.5);
    return b > a->nBarCount + 1 ? a->nBarCount + 1 : b;
}

// Writes the day and time under x and returns the map slot; the price in pOut is not touched. A
// point before the table's start beeps and falls back to the right edge.
int ChartLibPointToAnchor(const ChartTimeAxis* a, int x, WdAnchor* pOut) {
    int b = ChartLibBarAtX(a, x);
    // The table position the bar shows (0-based): day maps end at position offset - 1.
    int adj = ChartAxisIsDays(a) ? 1 : 0;
    int idx = a->nOffset + b - a->nBarCount - adj;
    if (!a->pTable || a->nTableCount == 0 || idx < 0) {
        Beep(1000, 100);
        b = a->nBarCount + 1;
        idx = a->nOffset + b - a->nBarCount - adj;
    }
    if (a->pTable && a->nTableCount > 0) {
        // Slots right of the newest table entry take that entry's date, while the returned slot
        // number stays as it was.
        if (idx >= a->nTableCount) idx = a->nTableCount - 1;
        if (idx < 0) idx = 0;
        pOut->uDay = uint32_t(a->pTable[idx].nDay);
        pOut->uTime = ChartAxisIsDays(a) ? 0 : a->pTable[idx].uTime;
    } else {
        pOut->uDay = 0;
        pOut->uTime = 0;
    }
    return b;
}

bool ChartLibAnchorsToPoints(const ChartTimeAxis* a, const WdAnchor* pA, int nCount, double dTop,
                             double dRange, int nInnerTop, int nInnerHeight, POINT* pOut) {
    bool bAll = true;
    for (int i = 0; i < nCount; ++i) {
        int s = ChartLibSlotOfAnchor(a, int32_t(pA[i].uDay), pA[i].uTime);
        // A missing anchor has slot 0 and is placed one step before the table's first entry. Its
        // point is still written, so the caller has to look at the result.
        if (s == 0) bAll = false;
        pOut[i].x = ChartLibSlotX(a, ChartLibMapSlotOfTable(a, s));
        // dTop lies at nInnerTop and prices fall downwards: with top 110, range 20 and height 200,
        // a price of 105 is 50 pixels down. A zero range puts the point at the top instead of
        // dividing by zero.
        pOut[i].y = dRange != 0 ? LONG(nInnerTop + nInnerHeight * (dTop - pA[i].fPrice) / dRange) : nInnerTop;
    }
    return bAll;
}
