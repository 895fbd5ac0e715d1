// The time legend under the plot: hour and minute labels of minute charts, month and year labels
// of day charts, times of tick charts, each with its tick line; labels that would run into the
// one drawn to their right are left out.
#include <stdio.h>
#include <string.h>

#include "WcTimeMap.h"
#include "WinChartInt.h"

namespace {

const int kIntervals[] = {1, 2, 3, 4, 5, 10, 15, 20, 30, 60, 120, 180, 240, 360, 480, 720, 1440, 2880, 4320, 5760,
                          7200, 8640, 10080};
const char* const kMonths[12] = {"Jan ", "Feb ", "March ", "April ", "May ", "June ",
                                 "July ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};

int MinuteOf(uint32_t t) { return int(t >> 24) * 60 + int((t >> 16) & 0xFF); }

// The legend's bitmap: the frame's width by the height under the plot, outlined.
class LegendDc {
 public:
    explicit LegendDc(WcContext* c) : m_c(c) {
        WcObject* f = c->pFrame;
        m_w = f->nWidth;
        m_h = f->nHeight - f->nPlotHeight;
        if (m_w <= 0 || m_h <= 0 || !c->hdc) return;
        m_hdc = CreateCompatibleDC(c->hdc);
        m_hbm = CreateCompatibleBitmap(c->hdc, m_w, m_h);
        m_hOld = SelectObject(m_hdc, m_hbm);
        m_nSaved = SaveDC(m_hdc);
        ChartLibApplyFrameAttributes(c, m_hdc);
        SetBkMode(m_hdc, TRANSPARENT);
        Rectangle(m_hdc, 0, 0, m_w, m_h);
        int xPlotRight = f->nPlotLeft + f->nPlotWidth;
        Line(xPlotRight, 0, xPlotRight, m_h);
        if (f->uStyle & WCF_LEGEND2) Line(0, f->nTextHeight + 2, m_w, f->nTextHeight + 2);
        SIZE sz;
        GetTextExtentPoint32A(m_hdc, "0", 1, &sz);
        m_nDigit = sz.cx > 0 ? sz.cx : 1;
    }
    ~LegendDc() {
        if (!m_hdc) return;
        WcObject* f = m_c->pFrame;
        BitBlt(m_c->hdc, f->rc.left, f->rc.top + f->nPlotHeight, m_w, m_h, m_hdc, 0, 0, SRCCOPY);
        RestoreDC(m_hdc, m_nSaved);
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hbm);
        DeleteDC(m_hdc);
    }
    bool Ok() const { return m_hdc != nullptr; }
    HDC Dc() const { return m_hdc; }
    int Digit() const { return m_nDigit; }
    void Line(int x1, int y1, int x2, int y2) {
        MoveToEx(m_hdc, x1, y1, nullptr);
        LineTo(m_hdc, x2, y2);
    }
    int Width(const char* psz) {
        SIZE sz;
        GetTextExtentPoint32A(m_hdc, psz, int(strlen(psz)), &sz);
        return sz.cx;
    }
    // The text 2 pixels right of x in the row, when it and 2 pixels fit before the label drawn
    // last in that row; answers whether it was drawn.
    bool Label(int nRow, int x, const char* psz) {
        int w = Width(psz);
        if (x + 2 + w + 2 > m_aLastLeft[nRow]) return false;
        TextOutA(m_hdc, x + 2, 1 + nRow * (m_c->pFrame->nTextHeight + 2), psz, int(strlen(psz)));
        m_aLastLeft[nRow] = x;
        return true;
    }
    void StartRows(int x) { m_aLastLeft[0] = m_aLastLeft[1] = x; }

 private:
    WcContext* m_c;
    HDC m_hdc = nullptr;
    HBITMAP m_hbm = nullptr;
    HGDIOBJ m_hOld = nullptr;
    int m_nSaved = 0;
    int m_w = 0, m_h = 0;
    int m_nDigit = 1;
    int m_aLastLeft[2] = {0, 0};
};

void MinuteLegend(WcContext* c, LegendDc& d) {
    WcObject* f = c->pFrame;
    WcSlot* m = f->pSlotMap;
    int bc = f->nBarCount;
    int nSpan = (f->nPeriodKind == 1 || f->nPeriodKind == 2) ? f->nPeriodMinutes * bc : 1;
    if (nSpan <= 0) nSpan = 1;
    int nInterval = kIntervals[sizeof kIntervals / sizeof kIntervals[0] - 1];
    for (int k : kIntervals)
        if (double(f->nPlotWidth) * k / nSpan > 5.0 * d.Digit()) {
            nInterval = k;
            break;
        }
    // Minutes counted across dates, so that the next multiple carries over midnight.
    auto abs = [&](const WcSlot& s) { return int64_t(s.nDay) * 1440 + MinuteOf(s.uTime); };
    int64_t next = abs(m[1]) / nInterval * nInterval;
    for (int j = 1; j <= bc; ++j) {
        m[j].uFlags &= ~uint32_t(WCSLOT_LABEL);
        int64_t a = abs(m[j]);
        bool bNewDate = j > 1 && m[j].nDay != m[j - 1].nDay;
        if (a >= next || bNewDate) {
            m[j].uFlags |= WCSLOT_LABEL;
            next = (a / nInterval + 1) * nInterval;
        }
    }
    d.StartRows(f->nPlotLeft + f->nPlotWidth);
    int th = f->nTextHeight;
    for (int j = bc; j >= 1; --j) {
        if (!(m[j].uFlags & WCSLOT_LABEL)) continue;
        int x = m[j].nX;
        d.Line(x, 1, x, th + 2);
        char sz[16];
        snprintf(sz, sizeof sz, "%2.2u:%2.2u", unsigned(m[j].uTime >> 24), unsigned((m[j].uTime >> 16) & 0xFF));
        d.Label(0, x, sz);
        if ((f->uStyle & WCF_LEGEND2) && (j == 1 || m[j].nDay != m[j - 1].nDay)) {
            snprintf(sz, sizeof sz, "%2.2u/%2.2u", unsigned(m[j].bMonth), unsigned(m[j].bDay8 / 8));
            d.Label(1, x, sz);
        }
    }
}

int DayState(int G, int F) {
    if (G > 55 * F) return 55;
    if (G > 15 * F) return 15;
    if (G > 13 * F) return 13;
    if (G > 10 * F) return 10;
    if (G > 4 * F) return 4;
    if (G > 2 * F) return 2;
    if (G > F) return 1;
    return 0;
}

// The width of "0" in the frame's font, as the legend measures it.
int DigitWidth(WcContext* c) {
    HDC dc = c->hdcMem ? c->hdcMem : c->hdc;
    SIZE sz = {0, 0};
    if (dc) GetTextExtentPoint32A(dc, "0", 1, &sz);
    return sz.cx > 0 ? sz.cx : 1;
}

// The day chart's label flags and grid levels, walking the slots forward over the weekdays:
// labels at new years when the bars are dense, else at new months; every slot gets its grid
// level (8 new year, 6 new month, 4 new week, 2 other, each less 4 below state 2). The frame
// keeps the level of the unit the labels mark, for the grid lines. Answers the density state.
int MarkDays(WcContext* c, int F) {
    WcObject* f = c->pFrame;
    WcSlot* m = f->pSlotMap;
    int bc = f->nBarCount;
    int G = f->nPlotWidth * 20 / (bc + 1);
    int nState = DayState(G, F);
    int nLess = nState < 2 ? 4 : 0;
    bool bYearLabels = G < 2 * F;
    f->nGridLabelLevel = (bYearLabels ? 8 : 6) - nLess;
    for (int j = 1; j <= bc; ++j) {
        WcSlot& s = m[j];
        const WcSlot& q = m[j - 1];
        s.uFlags &= ~uint32_t(WCSLOT_LABEL);
        bool bPrev = j > 1 || q.nDay != 0;
        bool bYear = bPrev && (s.bYear != q.bYear || s.bCentury != q.bCentury);
        bool bMonth = bPrev && s.bMonth != q.bMonth;
        // A new week: the weekday comes round again, or a week or more passed.
        int nWeekday = int(((int64_t(s.nDay) - 1) % 7 + 7) % 7), nPrevWeekday = int(((int64_t(q.nDay) - 1) % 7 + 7) % 7);
        bool bWeek = bPrev && (nWeekday <= nPrevWeekday || int64_t(s.nDay) - q.nDay >= 7);
        int nLevel = bYear ? 8 : bMonth ? 6 : bWeek ? 4 : 2;
        s.nGridLevel = int8_t(nLevel - nLess);
        // Slot 1 opens the plot and carries no label.
        if (j > 1 && (bYearLabels ? bYear : bMonth)) s.uFlags |= WCSLOT_LABEL;
    }
    return nState;
}

void DayLegend(WcContext* c, LegendDc& d, int nState) {
    WcObject* f = c->pFrame;
    WcSlot* m = f->pSlotMap;
    int bc = f->nBarCount;
    d.StartRows(f->nPlotLeft + f->nPlotWidth);
    int th = f->nTextHeight;
    for (int j = bc; j >= 1; --j) {
        const WcSlot& s = m[j];
        int x = s.nX;
        int nMonth = s.bMonth >= 1 && s.bMonth <= 12 ? s.bMonth : 1;
        const char* pszMonth = kMonths[nMonth - 1];
        char sz[32] = "";
        if (s.uFlags & WCSLOT_LABEL) {
            d.Line(x, 1, x, th + 2);
            if (f->uStyle & WCF_LEGEND) {
                switch (nState) {
                case 1: if (nMonth % 2) snprintf(sz, sizeof sz, "%c", pszMonth[0]); break;
                case 2: snprintf(sz, sizeof sz, "%c", pszMonth[0]); break;
                case 4: snprintf(sz, sizeof sz, "%.3s", pszMonth); break;
                case 10:
                case 13: snprintf(sz, sizeof sz, "%s", pszMonth); break;
                case 15:
                case 55: snprintf(sz, sizeof sz, "%s%02d%02d", pszMonth, s.bCentury, s.bYear); break;
                default: break;
                }
                if (sz[0]) d.Label(0, x, sz);
            }
        }
        if (!(f->uStyle & WCF_LEGEND2)) continue;
        sz[0] = 0;
        bool bYearStart = j == 1 || s.bYear != m[j - 1].bYear || s.bCentury != m[j - 1].bCentury;
        if ((nState == 13 || nState == 15) && (s.uFlags & WCSLOT_MONDAY))
            snprintf(sz, sizeof sz, "%d", s.bDay8 / 8);
        else if (nState == 55)
            snprintf(sz, sizeof sz, "%d", s.bDay8 / 8);
        else if (nState != 13 && nState != 15 && bYearStart && j > 1)
            snprintf(sz, sizeof sz, "%02d%02d", s.bCentury, s.bYear);
        if (sz[0]) d.Label(1, x, sz);
    }
}

}  // namespace

void ChartLibDrawTimeLegend(WcContext* c) {
    if (!c || !c->pFrame || !c->pFrame->pSlotMap) return;
    // Day slots are marked even without a legend row: the vertical grid follows the labels.
    bool bDays = c->pFrame->nPeriodKind >= 4;
    int nState = bDays ? MarkDays(c, DigitWidth(c)) : 0;
    LegendDc d(c);
    if (!d.Ok()) return;
    if (bDays)
        DayLegend(c, d, nState);
    else
        MinuteLegend(c, d);
}

void ChartLibDrawTickLegend(WcContext* c) {
    if (!c || !c->pFrame || !c->pFrame->pSlotMap) return;
    LegendDc d(c);
    if (!d.Ok()) return;
    WcObject* f = c->pFrame;
    WcSlot* m = f->pSlotMap;
    int nLast = f->nPlotLeft + f->nPlotWidth;
    int th = f->nTextHeight;
    for (int j = f->nBarCount; j >= 1; --j) {
        m[j].uFlags &= ~uint32_t(WCSLOT_LABEL);
        int x = m[j].nX;
        if (!m[j].nDay || x >= nLast - 6 * d.Digit()) continue;   // a slot without a tick has no time
        char sz[16];
        snprintf(sz, sizeof sz, "%2.2u:%2.2u", unsigned(m[j].uTime >> 24), unsigned((m[j].uTime >> 16) & 0xFF));
        d.Line(x, 1, x, th + 2);
        TextOutA(d.Dc(), x + 2, 1, sz, int(strlen(sz)));
        m[j].uFlags |= WCSLOT_LABEL;
        nLast = x;
    }
}
