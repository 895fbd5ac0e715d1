// The mini-chart series of every symbol: the history request, its reply and the live points.
#include "charts/MiniChartSeries.h"

#include <windows.h>

#include <string.h>

#include <algorithm>

#include "charts/ChartRecords.h"
#include "charts/HistoryFiles.h"
#include "charts/VfmBars.h"
#include "feed/Feed.h"
#include "links/ConPort.h"
#include "toolkit/EventLog.h"

bool g_bMiniChartsChanged = false;

namespace {

int s_nRefused = 0;

// Can only push the bounds outward, so they must first be seeded with a real value; starting from
// 0, the low of a price series would stay at 0.
void Widen(MiniChartSeries* s, int nHighAt0, int v)
{
    // The intraday tables keep the highest value first, the daily one the lowest.
    int& hi = nHighAt0 ? s->nFirst : s->nSecond;
    int& lo = nHighAt0 ? s->nSecond : s->nFirst;
    if (v > hi) hi = v;
    if (v < lo) lo = v;
}

// Makes a flat series ending at nMinute: for 600 the keys run from 571 to 600. Keys one minute
// apart, newest last, are what UpdateMiniChartSeries relies on to turn a minute into an index.
void Refill(MiniChartSeries* s, int nMinute, int v)
{
    for (int i = 0; i < kMiniChartPoints; ++i)
        s->points[i] = MiniChartPoint{nMinute - (kMiniChartPoints - 1) + i, v};
    s->nFirst = s->nSecond = v;
    s->nPoints = kMiniChartPoints;
}

// Needed after points have been dropped, since one of them may have held the high or the low.
void Recompute(MiniChartSeries* s)
{
    s->nFirst = s->nSecond = s->points[0].nValue;
    for (int i = 1; i < kMiniChartPoints; ++i) Widen(s, 1, s->points[i].nValue);
}

// The series is returned at once, possibly before its history has arrived. Price and volume share
// one request bit, so whichever is asked for first sends the request for both.
const WtMiniChartData* SeriesAsking(int nTable, int nIndex, uint8_t cBit, int nKind)
{
    MiniChartSeries* s = MiniChartSeriesOf(nTable, nIndex);
    if (!s) return nullptr;
    if (!(QBuf[nIndex].cMiniChartAsked & cBit)) RequestSymbolHistory(nIndex, nKind);
    return reinterpret_cast<const WtMiniChartData*>(s);
}

// Copies the bytes because a message offset need not be aligned. The caller must have checked the
// length.
int32_t I32At(const char* p, int nAt)
{
    int32_t n;
    memcpy(&n, p + nAt, 4);
    return n;
}

float F32At(const char* p, int nAt)
{
    float f;
    memcpy(&f, p + nAt, 4);
    return f;
}

void Refuse(const char* pszWhy, int nIndex, int nCount)
{
    ++s_nRefused;
    LogEvent("Mini Chart Reply Refused: %s (symbol %d, %d points)", pszWhy, nIndex, nCount);
}

}  // namespace

// Each table is one run of CHART_BLOCK_BYTES blocks indexed by symbol. The result points into the
// table, so callers change the series in place and must not free it.
MiniChartSeries* MiniChartSeriesOf(int nTable, int nIndex)
{
    if (nTable < 0 || nTable > 2 || !g_pChartBlocks[nTable] || !IsSymbolIndex(nIndex)) return nullptr;
    return reinterpret_cast<MiniChartSeries*>(g_pChartBlocks[nTable] + static_cast<size_t>(nIndex) * CHART_BLOCK_BYTES);
}

const WtMiniChartData* QuotePageDataCallback(int nIndex)
{
    return SeriesAsking(kMiniChartPrice, nIndex, kMiniChartAskedIntraday, 1);
}

const WtMiniChartData* QuotePageVolumeCallback(int nIndex)
{
    return SeriesAsking(kMiniChartVolume, nIndex, kMiniChartAskedIntraday, 1);
}

const WtMiniChartData* QuotePageDailyCallback(int nIndex)
{
    return SeriesAsking(kMiniChartDaily, nIndex, kMiniChartAskedDaily, 0);
}

// Sends every time it is called with valid arguments; the check that keeps it to one request is in
// SeriesAsking, through the bit set here.
int RequestSymbolHistory(int nSymbolIndex, int nKind)
{
    if ((nKind != 0 && nKind != 1) || !IsSymbolIndex(nSymbolIndex)) return -1;
    tdQBufRec& q = QBuf[nSymbolIndex];
    q.cMiniChartAsked |= nKind == 0 ? kMiniChartAskedDaily : kMiniChartAskedIntraday;
    MiniChartRequest r;
    memset(&r, 0, sizeof r);
    r.nSymbol = nSymbolIndex;
    r.nKind = nKind;
    r.nPoints = kMiniChartPoints;
    r.uStart = kMiniChartStartTime;
    r.uEnd = kMiniChartEndTime;
    // At most 21 characters are copied into the 22 bytes, and the memset above supplies the ending
    // zero.
    memcpy(r.szSymbol, q.szSymbol, std::min(sizeof r.szSymbol - 1, strnlen(q.szSymbol, sizeof q.szSymbol)));
    memcpy(r.szSuffix, ".US1", 5);
    SendConPortMsg(kMiniChartRequestType, static_cast<int>(sizeof r), &r, CON_FEED);
    return 0;
}

int MiniChartRepliesRefused() { return s_nRefused; }

// The reply is the server's word for a symbol of our table: its index picks the series and its
// count sizes the read, so both are checked against what arrived before anything is taken.
void StoreMiniChartHistory(const char* pMsg, int cbMsg)
{
    // The last header field ends at byte 80, so the three reads below need at least that many
    // bytes.
    if (!pMsg || cbMsg < kMiniReplyPoints) {
        Refuse("short", 0, 0);
        return;
    }
    const int nIndex = I32At(pMsg, kMiniReplySymbol);
    const int nKind = I32At(pMsg, kMiniReplyKind);
    const int n = I32At(pMsg, kMiniReplyCount);
    // Limiting the count to 30 has to come first: it keeps the size computed below at 80 + 64 * 30
    // = 2000 at most, where an arbitrary count could overflow.
    if (n < 0 || n > kMiniChartPoints) {
        Beep(1000, 10);
        Refuse("count", nIndex, n);
        return;
    }
    if (cbMsg < kMiniReplyPoints + kMiniReplyPointBytes * n) {
        Refuse("short", nIndex, n);
        return;
    }
    if ((nKind != 0 && nKind != 1) || !MiniChartSeriesOf(nKind == 0 ? kMiniChartDaily : kMiniChartPrice, nIndex)) {
        Refuse("symbol", nIndex, n);
        return;
    }
    // Points are numbered from 1: point 1 starts at byte 80 and point 2 at byte 144.
    auto Point = [&](int k) { return pMsg + kMiniReplyPoints + kMiniReplyPointBytes * (k - 1); };
    auto Price = [&](int k) { return F32At(Point(k), 20); };
    if (nKind == 0) {
        MiniChartSeries* s = MiniChartSeriesOf(kMiniChartDaily, nIndex);
        // The newest daily point stands in for the first (the day still trading); a single
        // point is both.
        float fSecond = n >= 2 ? Price(2) : n == 1 ? Price(1) : 0.0f;
        s->nPoints = n;
        // Seeds the bounds for Widen. Prices are kept as whole thousandths, so 12.5 is stored as
        // 12500. With no points, count and bounds are all 0.
        s->nFirst = s->nSecond = static_cast<int>(fSecond * 1000);
        s->nEarliestMinute = 0;
        for (int k = n; k >= 1; --k) {
            int v = static_cast<int>((k == 1 ? fSecond : Price(k)) * 1000);
            s->points[k - 1] = MiniChartPoint{k - 1, v};
            Widen(s, 0, v);
        }
    } else {
        for (int k = 1; k < n; ++k) {
            const char* p = Point(k);
            // Hour 9 and minute 30 give 570. Each point then goes through the same routine as live
            // values, once as a price and once as a volume.
            int nMinute = static_cast<uint8_t>(p[7]) * 60 + static_cast<uint8_t>(p[6]);
            UpdateMiniChartSeries(nIndex, F32At(p, 20), nMinute, 1);
            UpdateMiniChartSeries(nIndex, F32At(p, 24), nMinute, 2);
        }
    }
    g_bMiniChartsChanged = true;
}

// Returns 1 for an unknown kind, -1 without a series, the negative distance for a minute before
// the first point kept, and 0 otherwise.
int UpdateMiniChartSeries(int nSymbol, float fValue, int nMinuteOfDay, int nKind)
{
    if (nKind != 1 && nKind != 2) return 1;
    MiniChartSeries* s = MiniChartSeriesOf(nKind == 1 ? kMiniChartPrice : kMiniChartVolume, nSymbol);
    if (!s) return -1;
    // A zero price stands for none, so the symbol's last price is used, at the feed clock's minute
    // rather than the one passed in.
    if (nKind == 1 && fValue == 0.0f) {
        fValue = QBuf[nSymbol].fLast;
        nMinuteOfDay = g_FeedClock.tm_hour * 60 + g_FeedClock.tm_min;
    }
    const int v = nKind == 1 ? static_cast<int>(fValue * 1000) : static_cast<int>(fValue);
    if (s->nPoints <= 0) {
        Refill(s, nMinuteOfDay, v);
        s->nEarliestMinute = nMinuteOfDay - 2;
        return 0;
    }
    MiniChartPoint& last = s->points[kMiniChartPoints - 1];
    const int e = last.nKey;
    if (nMinuteOfDay == e) {
        // Within the same minute a new price replaces the old one.
        last.nValue = nKind == 1 ? v : last.nValue + v;
        // A volume adds up: the bounds must hold the sum the point now shows.
        Widen(s, 1, last.nValue);
    } else if (nMinuteOfDay > e) {
        const int d = nMinuteOfDay - e;
        // After a gap of 30 minutes or more no old point would remain, so the series starts flat
        // again.
        if (d >= kMiniChartPoints) {
            Refill(s, nMinuteOfDay, v);
            return 0;
        }
        const int nPrevious = last.nValue;
        memmove(&s->points[0], &s->points[d], sizeof(MiniChartPoint) * (kMiniChartPoints - d));
        // Going from minute 600 to 603, points 3 to 29 move to 0 to 26, places 27 and 28 get
        // minutes 601 and 602 with the previous value, and place 29 takes the new one. This keeps
        // the keys free of gaps.
        for (int j = 1; j < d; ++j) s->points[kMiniChartPoints - 1 - d + j] = MiniChartPoint{e + j, nPrevious};
        s->points[kMiniChartPoints - 1] = MiniChartPoint{nMinuteOfDay, v};
        Recompute(s);
    } else {
        // An earlier minute finds its place by distance from the first key: with keys from 571,
        // minute 580 is place 9. Its value is replaced, for volumes too.
        const int d = nMinuteOfDay - s->points[0].nKey;
        if (d < 0) return d;
        if (d >= kMiniChartPoints) return 0;
        s->points[d].nValue = v;
        if (nMinuteOfDay < s->nEarliestMinute) s->nEarliestMinute = nMinuteOfDay;
        Widen(s, 1, v);
    }
    return 0;
}
