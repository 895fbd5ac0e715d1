// The chart object layout: a chart's header, study slots and overlays turned into the chart
// library's tree (frame, panes, series), the studies computed, colours, fonts and pens applied,
// and the commands that change the layout (type, scaling, period, zoom, options).
#include "charts/ChartWindow.h"
#include "charts/ChartBlocks.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "WinChart.h"
#include "WinChartInt.h"
#include "charts/StudyEngine.h"
#include "feed/Feed.h"

const uint32_t kChartSeriesStyles[18] = {512, 2560, 31, 2079, 30, 2078, 22, 2070, 63,
                                         2111, 0, 0, 4352, 6400, 8448, 10496, 16384, 16384};
const char* const kChartPriceFieldNames[6] = {"Open", "High", "Low", "Last", "Vol", "OI"};

namespace {

const int kPriceShare = 300;

int32_t PropWord(const ChartHeader& h, int nHeaderOffset) {
    int32_t v;
    memcpy(&v, &h.abProperties[nHeaderOffset - kChartPropertyOffset], sizeof v);
    return v;
}
void SetPropWord(ChartHeader& h, int nHeaderOffset, int32_t v) {
    memcpy(&h.abProperties[nHeaderOffset - kChartPropertyOffset], &v, sizeof v);
}

uint32_t StyleEntry(int k) { return k >= 0 && k < 18 ? kChartSeriesStyles[k] : 0; }

bool IsTickPeriod(int nPeriod) { return nPeriod >= CHART_PERIOD_TICK && nPeriod <= CHART_PERIOD_TAS; }

ChartBar* MainBars(const ChartWindow* w) { return w->rec.header.mainSeries.pBars; }

INT_PTR NewChild(INT_PTR hParent) { return ChartLibProc(hParent, WC_NEW_OBJECT, 0, 0); }

// The price field a price series shows, as the address of bar 1's field.
INT_PTR PriceFieldOf(ChartBar* pBars, int nField) {
    if (!pBars) return 0;
    static const size_t kOffsets[6] = {offsetof(ChartBar, fOpen), offsetof(ChartBar, fHigh), offsetof(ChartBar, fLow),
                                       offsetof(ChartBar, fClose), offsetof(ChartBar, fVolume), offsetof(ChartBar, fExtra)};
    if (nField < 0 || nField > 5) nField = 3;
    return reinterpret_cast<INT_PTR>(reinterpret_cast<BYTE*>(&pBars[1]) + kOffsets[nField]);
}

int PriceFieldFor(const ChartHeader& h) {
    return h.bChartType == 0 && !IsTickPeriod(h.nPeriod) ? h.nPriceField : 0;
}

int SymbolFormat(const ChartWindow* w, int nSymbolIndex) {
    if (w->rec.header.bFlags & 1) return 512;
    uint32_t u = nSymbolIndex > 0 ? SymbolPriceFormat(nSymbolIndex) : 0;
    return u ? static_cast<int>(u) : 512;
}

int CatalogueFormat(const ChartHeader& h, int nStudy) {
    int n = nStudy >= 0 && nStudy < kStudyCatalogueRows ? StudyCatalogue[nStudy].nValueFormat : 0;
    if (h.bFlags & 1) return n > 512 ? 512 : n;
    return n;
}

int FrameStyleWord(const ChartHeader& h) {
    return h.bGridLines * 3 + h.bMajorDates * 4 + h.bMinorDates * 8 + h.bPriceLegend * 16 + h.bScale * 32 +
           h.bStatusInfo * 64 + h.bTitleBar * 384;
}

// The chart's pen block from its property block; widths and three styles stay as the shared block
// holds them.
void FillPenBlock(const ChartHeader& h, ChartPenBlock* p, int nBrushStyle) {
    p->brush.lbStyle = static_cast<UINT>(nBrushStyle);
    p->brush.lbColor = static_cast<COLORREF>(PropWord(h, 136));
    p->pens[0].lopnStyle = static_cast<UINT>(PropWord(h, 240));
    p->pens[0].lopnColor = static_cast<COLORREF>(PropWord(h, 144));
    p->pens[1].lopnStyle = static_cast<UINT>(PropWord(h, 248));
    p->pens[1].lopnColor = static_cast<COLORREF>(PropWord(h, 152));
    p->pens[2].lopnColor = static_cast<COLORREF>(PropWord(h, 156));
    p->pens[3].lopnStyle = static_cast<UINT>(PropWord(h, 244));
    p->pens[3].lopnColor = static_cast<COLORREF>(PropWord(h, 148));
    p->pens[4].lopnColor = static_cast<COLORREF>(PropWord(h, 160));
    p->pens[5].lopnColor = static_cast<COLORREF>(PropWord(h, 164));
}

void FillFont(const ChartHeader& h, LOGFONTA* f) {
    memset(f, 0, sizeof *f);
    f->lfHeight = PropWord(h, 180);
    f->lfWeight = PropWord(h, 224) ? 700 : 400;
    f->lfItalic = static_cast<BYTE>(PropWord(h, 228) != 0);
    memcpy(f->lfFaceName, &h.abProperties[184 - kChartPropertyOffset], sizeof f->lfFaceName - 1);
}

// A line's name: its table name, then the parameter when the catalogue says so.
void LineName(char* psz, int cch, const ChartStudySlot& s, int nLine, int nParam, bool bShow) {
    char sz[40];
    lstrcpynA(sz, s.aszNames[nLine], 16);
    if (!sz[0]) snprintf(sz, sizeof sz, "Study %d", s.nStudy);
    if (bShow) {
        char szP[16];
        snprintf(szP, sizeof szP, " %d", nParam);
        strncat(sz, szP, sizeof sz - strlen(sz) - 1);
    }
    lstrcpynA(psz, sz, cch);
}

// Names handed to the library must outlive the objects: each chart keeps them in its own pool.
// The name slots: 0 the symbol, 1 to 10 the overlays, then five per study slot (its pane and
// its four lines), then the name of slot 0's group.
int NameSlot(int nStudySlot, int nPart) { return 12 + nStudySlot * 5 + nPart; }
const int kGroupNameSlot = 12 + kChartStudySlots * 5;
static_assert(12 + kChartStudySlots * 5 + 1 <= kChartObjectNames, "room for every object name");

const char* Keep(ChartWindow* w, int k, const char* psz) {
    char* p = w->aszObjectNames[k % kChartObjectNames];
    lstrcpynA(p, psz ? psz : "", sizeof w->aszObjectNames[0]);
    return p;
}

}  // namespace

uint32_t ChartTimeOrigin(const ChartHeader& h) {
    // A header that names no origin (the built-in defaults) starts the session at 09:30, as the
    // live bars and the cached series do.
    return h.anLoaderArgs[1] ? static_cast<uint32_t>(h.anLoaderArgs[1]) : PackBarTime(9, 30, 0);
}

bool StudySharesPricePane(int nStudy) {
    static const int kShared[] = {0, 14, 19, 20, 24, 30, 31, 32, 33, 34, 35, 38, 39, 40, 54, 63};
    for (int n : kShared)
        if (n == nStudy) return true;
    return false;
}

int FreeChartFrame(HWND hControl) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    ChartData& c = w->data;
    if (c.hFrame) ChartLibProc(c.hFrame, WC_FREE_OBJECT, 0, 0);
    c.hFrame = 0;
    memset(c.ahPanes, 0, sizeof c.ahPanes);
    memset(c.ahPriceSeries, 0, sizeof c.ahPriceSeries);
    for (int k = 0; k < kChartStudySlots; ++k) memset(ChartSlotAt(w, k)->auSeriesObj, 0, sizeof ChartSlotAt(w, k)->auSeriesObj);
    for (ChartOverlay& o : w->rec.overlays) o.uSeriesObj = 0;
    return 0;
}

int BuildChartObjects(HWND hControl) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    FreeChartFrame(hControl);
    ChartData& c = w->data;
    ChartHeader& h = w->rec.header;
    c.hFrame = NewChild(c.hWindowObj);
    if (!c.hFrame) return -1;
    ChartLibProc(c.hFrame, WC_FRAME_ORIGIN, 0, 0);
    ChartLibProc(c.hFrame, WC_FRAME_SIZE, 100, 100);
    ChartBar* pBars = MainBars(w);
    if (!pBars) return -1;
    int nBars = static_cast<int>(pBars[0].uDate);
    const ChartBar& last = pBars[nBars > 0 ? nBars : 0];
    ChartLibSetVar(c.hFrame, WCV_FRAME_LASTDATE, 0, nBars > 0 ? last.uDate : 0);
    if (h.nPeriod == CHART_PERIOD_INTRADAY) {
        ChartLibSetVar(c.hFrame, WCV_FRAME_PERIOD, 2, h.nBarSize);
        ChartLibSetVar(c.hFrame, WCV_FRAME_LASTTIME, 0, nBars > 0 ? last.uTime : 0);
        ChartLibSetVar(c.hFrame, WCV_FRAME_OPEN, 0, ChartTimeOrigin(h));
    } else if (IsTickPeriod(h.nPeriod)) {
        ChartLibSetVar(c.hFrame, WCV_FRAME_PERIOD, 0, h.nBarSize);
    } else {
        ChartLibSetVar(c.hFrame, WCV_FRAME_PERIOD, 4, 1);
        ChartLibSetVar(c.hFrame, WCV_FRAME_LASTTIME, 0, 0);
    }
    ChartPenBlock& pens = w->rec.pens;
    ChartLibSetVar(c.hFrame, WCV_FRAME_BARS, 0, h.uVisibleBars);
    ChartLibSetVar(c.hFrame, WCV_NEW_BRUSH, 0, reinterpret_cast<INT_PTR>(&pens.brush));
    ChartLibSetVar(c.hFrame, WCV_BKCOLOR, 0, static_cast<INT_PTR>(pens.brush.lbColor));
    ChartLibSetVar(c.hFrame, WCV_NEW_FONT, 0, reinterpret_cast<INT_PTR>(&h.font));
    ChartLibSetVar(c.hFrame, WCV_FRAME_STYLE, 0, FrameStyleWord(h));
    ChartLibSetVar(c.hFrame, WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&pens.pens[0]));
    ChartLibSetVar(c.hFrame, WCV_NEW_PEN9, 0, reinterpret_cast<INT_PTR>(&pens.pens[1]));
    ChartLibSetVar(c.hFrame, WCV_NEW_PEN8, 0, reinterpret_cast<INT_PTR>(&pens.pens[2]));
    ChartLibSetVar(c.hFrame, WCV_TEXTCOLOR, 0, PropWord(h, 140));

    // Panes: the price panes first, then one per study that has no place on the price.
    bool bAnyStudy = false;
    for (int k = 0; k < kChartStudySlots; ++k)
        if (ChartSlotAt(w, k)->nInUse) bAnyStudy = true;
    if (!bAnyStudy) h.bShowPrice = 1;
    const bool bPrice = h.bShowPrice != 0;
    const int nExtra = h.nExtraPricePanes < 0 ? 0 : (h.nExtraPricePanes > 10 ? 10 : h.nExtraPricePanes);
    int nNext = bPrice ? nExtra + 1 : 0;
    int nPanes = bPrice ? nExtra + 1 : 0;
    for (int k = 0; k < kChartStudySlots; ++k) {
        ChartStudySlot* s = ChartSlotAt(w, k);
        if (!s->nInUse) continue;
        if (StudySharesPricePane(s->nStudy)) {
            s->nPane = 0;
            if (!bPrice && nNext == 0) nNext = 1;
        } else {
            s->nPane = nNext++;
        }
        if (nNext > kChartMaxPanes) nNext = kChartMaxPanes;
        if (s->nPane + 1 > nPanes) nPanes = s->nPane + 1;
    }
    if (nPanes > kChartMaxPanes) nPanes = kChartMaxPanes;
    if (h.bPaneShare < 10 || h.bPaneShare > 250) h.bPaneShare = 50;
    const int nStudyShare = 3 * h.bPaneShare;
    for (int p = 0; p < nPanes; ++p) {
        c.ahPanes[p] = NewChild(c.hFrame);
        ChartLibSetVar(c.ahPanes[p], WCV_TEXT, 0, reinterpret_cast<INT_PTR>(""));
        if (bPrice && p <= nExtra) {
            ChartLibSetVar(c.ahPanes[p], WCV_PANE_FORMAT, 0, SymbolFormat(w, c.nSymbolIndex));
            ChartLibSetVar(c.ahPanes[p], WCV_PANE_SHARE, 0, kPriceShare);
            ChartLibSetVar(c.ahPanes[p], WCV_PANE_GRID, 0, h.nPaneOption);
        } else {
            ChartLibSetVar(c.ahPanes[p], WCV_PANE_SHARE, 0, nStudyShare);
        }
    }
    if (nPanes == 0) {
        c.ahPanes[0] = NewChild(c.hFrame);
        ChartLibSetVar(c.ahPanes[0], WCV_PANE_FORMAT, 0, 1024);
        ChartLibSetVar(c.ahPanes[0], WCV_TEXT, 0, reinterpret_cast<INT_PTR>(""));
        ChartLibSetVar(c.ahPanes[0], WCV_PANE_SHARE, 0, kPriceShare);
    }

    const int nField = PriceFieldFor(h);
    if (bPrice && c.ahPanes[0]) {
        INT_PTR hName = NewChild(c.ahPanes[0]);
        c.ahPriceSeries[0] = hName;
        ChartLibSetVar(hName, WCV_TEXT, 0, reinterpret_cast<INT_PTR>(Keep(w, 0, w->szSymbol)));
        ChartLibSetVar(hName, WCV_TEXTCOLOR, 0, static_cast<INT_PTR>(pens.pens[3].lopnColor));
        INT_PTR hSeries = NewChild(hName);
        c.ahPriceSeries[1] = hSeries;
        ChartLibSetVar(hSeries, WCV_SERIES_STYLE, 1, 4);
        ChartLibSetVar(hSeries, WCV_SERIES_BARS, 0, reinterpret_cast<INT_PTR>(pBars));
        ChartLibSetVar(hSeries, WCV_SERIES_VALUES, 0, PriceFieldOf(pBars, nField));
        if (h.bChartType == 0 && !IsTickPeriod(h.nPeriod))
            ChartLibSetVar(hSeries, WCV_TEXT, 0, reinterpret_cast<INT_PTR>(kChartPriceFieldNames[nField]));
        ChartLibSetVar(hSeries, WCV_SERIES_STRIDE, 0, 32);
        uint32_t uStyle = h.nPeriod == CHART_PERIOD_TICK     ? 0x98
                          : h.nPeriod == CHART_PERIOD_BIDASK ? 0x96
                          : h.nPeriod == CHART_PERIOD_TAS    ? 0x9E
                                                             : StyleEntry(h.nFillRegion + h.bChartType);
        ChartLibSetVar(hSeries, WCV_SERIES_STYLE, 0, uStyle);
        if (h.nPeriod == CHART_PERIOD_BIDASK || h.nPeriod == CHART_PERIOD_TAS) {
            ChartLibSetVar(hSeries, WCV_NEW_PEN8, 0, reinterpret_cast<INT_PTR>(&pens.pens[4]));
            ChartLibSetVar(hSeries, WCV_NEW_PEN9, 0, reinterpret_cast<INT_PTR>(&pens.pens[5]));
        }
        ChartLibSetVar(hSeries, WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&pens.pens[3]));
        if (h.bChartType == 8) {
            ChartLibSetVar(hSeries, WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&pens.pens[4]));
            ChartLibSetVar(hSeries, WCV_NEW_PEN8, 0, reinterpret_cast<INT_PTR>(&pens.pens[5]));
            ChartLibSetVar(hSeries, WCV_NEW_PEN9, 0, reinterpret_cast<INT_PTR>(&pens.pens[3]));
            ChartLibSetVar(hSeries, WCV_SERIES_CANDLE, 0, 1);
        }

        // Overlays: two in one pane share the second scale, one or three and more the first.
        int anInPane[kChartMaxPanes] = {};
        for (ChartOverlay& o : w->rec.overlays)
            if (o.nInUse && o.nPane >= 0 && o.nPane < kChartMaxPanes) ++anInPane[o.nPane];
        bool abSecondTaken[kChartMaxPanes] = {};
        for (int i = 0; i < kChartOverlays; ++i) {
            ChartOverlay& o = w->rec.overlays[i];
            int p = o.nPane;
            if (!o.nInUse || p < 0 || p >= kChartMaxPanes || !c.ahPanes[p]) continue;
            char szSym[32];
            lstrcpynA(szSym, w->aszOverlaySymbols[i], sizeof szSym);
            int nIndex = szSym[0] ? SubscribeSymbol(szSym) : 0;
            INT_PTR hParent = NewChild(c.ahPanes[p]);
            INT_PTR hSeries = NewChild(hParent);
            o.uSeriesObj = static_cast<uint32_t>(hSeries);
            ChartBar* pOver = o.series.pBars;
            ChartLibSetVar(hSeries, WCV_SERIES_BARS, 0, reinterpret_cast<INT_PTR>(pOver));
            int nFormat = nIndex <= 0 || (h.bFlags & 1) ? 512 : SymbolFormat(w, nIndex);
            if (anInPane[p] == 2) {
                if (!abSecondTaken[p]) {
                    ChartLibSetVar(hSeries, WCV_PANE_FORMAT, 1, nFormat);
                    abSecondTaken[p] = true;
                }
                ChartLibSetVar(hSeries, WCV_SERIES_STYLE, 0, 2);
            } else {
                ChartLibSetVar(hSeries, WCV_PANE_FORMAT, 0, nFormat);
                ChartLibSetVar(hSeries, WCV_SERIES_STYLE, 0, 1);
            }
            ChartLibSetVar(hSeries, WCV_SERIES_STYLE, 1, 4);
            ChartLibSetVar(hSeries, WCV_SERIES_VALUES, 0, PriceFieldOf(pOver, nField));
            ChartLibSetVar(hSeries, WCV_SERIES_STRIDE, 0, 32);
            ChartLibSetVar(hSeries, WCV_SERIES_STYLE, 0,
                           StyleEntry(h.nFillRegion + h.bChartType) + (h.nPeriod >= CHART_PERIOD_TICK ? 128 : 0));
            ChartLibSetVar(hSeries, WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&o.pen));
            ChartLibSetVar(hParent, WCV_TEXTCOLOR, 0, static_cast<INT_PTR>(o.pen.lopnColor));
            ChartLibSetVar(hParent, WCV_TEXT, 0, reinterpret_cast<INT_PTR>(Keep(w, 1 + i, szSym)));
            if (h.bChartType == 8) {
                ChartLibSetVar(hSeries, WCV_NEW_PEN8, 0, reinterpret_cast<INT_PTR>(&pens.pens[4]));
                ChartLibSetVar(hSeries, WCV_NEW_PEN9, 0, reinterpret_cast<INT_PTR>(&pens.pens[5]));
                ChartLibSetVar(hSeries, WCV_SERIES_CANDLE, 0, 1);
            }
        }
    }

    // The studies, each in its pane.
    for (int k = 0; k < kChartStudySlots; ++k) {
        ChartStudySlot* s = ChartSlotAt(w, k);
        if (!s->nInUse || s->nPane < 0 || s->nPane >= kChartMaxPanes || !c.ahPanes[s->nPane]) continue;
        INT_PTR hPane = c.ahPanes[s->nPane];
        ChartLibSetVar(hPane, WCV_PANE_GRID, 0, s->nPaneOption);
        ChartLibSetVar(hPane, WCV_TEXTCOLOR, 0, PropWord(h, 140));
        const bool bShared = StudySharesPricePane(s->nStudy);
        const bool bTwoSymbols = s->nStudy == 21 || s->nStudy == 62;
        char szTitle[48] = "";
        if (bTwoSymbols) snprintf(szTitle, sizeof szTitle, "%s%s%.19s", w->szSymbol, s->nStudy == 62 ? "-" : "/", s->szSecondSymbol);
        if (s->nPane != 0 || !bPrice) {
            const char* pszPane = bTwoSymbols ? szTitle : "";
            char szStudy[32];
            if (!bTwoSymbols) {
                LineName(szStudy, sizeof szStudy, *s, 0, 0, false);
                pszPane = szStudy;
            }
            ChartLibSetVar(hPane, WCV_TEXT, 0, reinterpret_cast<INT_PTR>(Keep(w, NameSlot(k, 0), pszPane)));
        }
        INT_PTR hGroup = NewChild(hPane);
        const StudyOutput* pResult = reinterpret_cast<const StudyOutput*>(static_cast<UINT_PTR>(s->uResultRef));
        if (s->nBandHigh != 0) {
            for (int b = 0; b < 2; ++b) {
                INT_PTR hLevel = NewChild(hGroup);
                ChartLibSetVar(hLevel, WCV_SERIES_STYLE, 0, 0x40);
                ChartLibSetVar(hLevel, WCV_SERIES_STRIDE, 0, b == 0 ? s->nBandHigh : s->nBandLow);
                ChartLibSetVar(hLevel, WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&s->pens[0]));
            }
        }
        int nLines = s->nLines < 1 ? 1 : (s->nLines > 4 ? 4 : s->nLines);
        static const size_t kLineOffsets[4] = {offsetof(StudyOutput, main), offsetof(StudyOutput, second),
                                               offsetof(StudyOutput, third), offsetof(StudyOutput, spare)};
        for (int L = 0; L < nLines; ++L) {
            INT_PTR hParent = L == 0 ? hGroup : NewChild(hPane);
            INT_PTR hLine = L == 0 ? NewChild(hGroup) : NewChild(hParent);
            s->auSeriesObj[L] = static_cast<uint32_t>(hLine);
            ChartLibSetVar(hLine, WCV_SERIES_BARS, 0, reinterpret_cast<INT_PTR>(pBars));
            ChartLibSetVar(hLine, WCV_SERIES_VALUES, 0,
                           pResult ? reinterpret_cast<INT_PTR>(reinterpret_cast<const BYTE*>(&pResult[1]) + kLineOffsets[L]) : 0);
            ChartLibSetVar(hLine, WCV_SERIES_STRIDE, 0, 16);
            uint32_t uStyle = StyleEntry(s->anLineKind[L] + s->anLineStyle[L]);
            if (L == 0 && s->nStudy == 14) uStyle = StyleEntry(16);
            if (L == 0 && s->nStudy == 1) uStyle |= 0x8000;
            ChartLibSetVar(hLine, WCV_SERIES_STYLE, 0, uStyle);
            ChartLibSetVar(hLine, WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&s->pens[L]));
            if (L == 0 && s->nStudy == 1) ChartLibSetVar(hLine, WCV_NEW_PEN8, 0, reinterpret_cast<INT_PTR>(&s->pens[1]));
            const StudyCatalogueRow* row = s->nStudy >= 0 && s->nStudy < kStudyCatalogueRows ? &StudyCatalogue[s->nStudy] : nullptr;
            bool bShow = row && (L < 3 ? row->nShowParams[L] : row->nShowParams[0]);
            int nParam = L < 3 ? s->anParam[L] : s->nParam4;
            char szName[40];
            LineName(szName, sizeof szName, *s, L, nParam, bShow);
            ChartLibSetVar(hLine, WCV_TEXT, 0, reinterpret_cast<INT_PTR>(Keep(w, NameSlot(k, 1 + L), szName)));
            if (L == 0) {
                if (!bPrice && k == 0) ChartLibSetVar(hGroup, WCV_TEXT, 0, reinterpret_cast<INT_PTR>(Keep(w, kGroupNameSlot, szName)));
                if (bShared) {
                    ChartLibSetVar(hPane, WCV_PANE_FORMAT, 0, SymbolFormat(w, c.nSymbolIndex));
                    ChartLibSetVar(hLine, WCV_SERIES_STYLE, 0, 4);
                } else {
                    int nFormat = bTwoSymbols ? (s->nStudy == 21 ? 512 : SymbolFormat(w, c.nSymbolIndex))
                                              : CatalogueFormat(h, s->nStudy);
                    if (nFormat) ChartLibSetVar(hPane, WCV_PANE_FORMAT, 0, nFormat);
                    ChartLibSetVar(hLine, WCV_SERIES_STYLE, 1, 4);
                }
            }
        }
    }
    if (w->hWnd) InvalidateRect(w->hWnd, nullptr, FALSE);
    if (c.hControl) InvalidateRect(c.hControl, nullptr, FALSE);
    return 0;
}

int RunChartStudies(HWND hControl) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    ChartBar* pBars = MainBars(w);
    if (!pBars) return 0;
    int n = static_cast<int>(pBars[0].uDate);
    for (int k = 0; k < kChartStudySlots; ++k) {
        ChartStudySlot* s = ChartSlotAt(w, k);
        if (!s->nInUse) continue;
        ReallocGlobalBlock(&s->uTitleRef, kBlockZeroFill, 34);
        StudyOutput* pOut = static_cast<StudyOutput*>(
            ReallocGlobalBlock(&s->uResultRef, kBlockZeroFill, (static_cast<size_t>(n) + 2) * sizeof(StudyOutput)));
        if (!pOut) continue;
        StudyRequest r = {};
        r.bars = pBars;
        r.chart = &s->result;
        r.window = ChartViewOf(hControl);
        r.compareSymbol = s->szSecondSymbol;
        r.out = pOut;
        r.count = n;
        r.study = s->nStudy;
        r.period1 = s->anParam[0];
        r.period2 = s->anParam[1];
        r.maKind = s->nMaKind;
        r.priceField = s->nPriceField;
        r.period3 = s->anParam[2];
        r.symbol = w->szSymbol;
        StudyEngine(r);
    }
    return 0;
}

int BuildChartPenBlock(HWND hControl) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    ChartHeader& h = w->rec.header;
    ChartPenBlock* pShared = SharedChartPenBlock();
    FillPenBlock(h, pShared, PropWord(h, 232));
    w->rec.pens = *pShared;
    FillFont(h, &h.font);
    return 0;
}

int ApplyChartColours(HWND hControl) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    ChartHeader& h = w->rec.header;
    ChartData& c = w->data;
    if (c.hFrame) {
        ChartLibSetVar(c.hFrame, WCV_TEXTCOLOR, 0, PropWord(h, 140));
        ChartLibSetVar(c.hFrame, WCV_BKCOLOR, 0, PropWord(h, 136));
    }
    ChartPenBlock* pShared = SharedChartPenBlock();
    FillPenBlock(h, pShared, 0);
    SetPropWord(h, 232, 0);
    LOGFONTA font;
    FillFont(h, &font);
    if (c.hFrame) {
        ChartLibSetVar(c.hFrame, WCV_NEW_BRUSH, 0, reinterpret_cast<INT_PTR>(&pShared->brush));
        ChartLibSetVar(c.hFrame, WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&pShared->pens[0]));
        ChartLibSetVar(c.hFrame, WCV_NEW_PEN8, 0, reinterpret_cast<INT_PTR>(&pShared->pens[2]));
        ChartLibSetVar(c.hFrame, WCV_NEW_PEN9, 0, reinterpret_cast<INT_PTR>(&pShared->pens[1]));
        ChartLibSetVar(c.hFrame, WCV_NEW_FONT, 0, reinterpret_cast<INT_PTR>(&font));
    }
    if (h.bShowPrice && c.ahPriceSeries[1])
        ChartLibSetVar(c.ahPriceSeries[1], WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&pShared->pens[3]));
    BuildChartPenBlock(hControl);
    if (tdViewSettingsRec* s = ChartSettingsOf(hControl)) SetChartPendingSymbol(reinterpret_cast<const char*>(s) + 54);
    return LoadChartSymbol(hControl, 1);
}

int ResetChartView(HWND hControl) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    ChartHeader& h = w->rec.header;
    ChartData& c = w->data;
    ChartBar* pBars = MainBars(w);
    int n = pBars ? static_cast<int>(pBars[0].uDate) : 0;
    if (c.hFrame) {
        ChartLibSetVar(c.hFrame, WCV_FRAME_LASTDATE, 0, n ? pBars[n].uDate : 0);
        ChartLibSetVar(c.hFrame, WCV_FRAME_BARS, 0, h.uVisibleBars);
        ChartLibSetVar(c.hFrame, WCV_FRAME_OPEN, 0, ChartTimeOrigin(h));
        ChartLibSetVar(c.hFrame, WCV_FRAME_LASTTIME, 0, n ? pBars[n].uTime : 0);
        ChartLibSetVar(c.hFrame, WCV_FRAME_ZOOMED, 0, 0);
    }
    h.nMouseDown = 0;
    InvalidateRect(hControl, nullptr, FALSE);
    return 0;
}

int ZoomChart(HWND hControl, int nDirection) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    ChartHeader& h = w->rec.header;
    int n = h.uVisibleBars;
    if (nDirection > 0) {
        n = static_cast<int>(n * 1.2);
        if (n <= 5) n += 1;
        if (n > 8500) n = 8500;
        ++h.nZoomSteps;
    } else {
        n = static_cast<int>(n * 0.8333333333333334);
        if (n < 1) n = 1;
        --h.nZoomSteps;
    }
    h.uVisibleBars = static_cast<uint16_t>(n);
    if (w->data.hFrame) ChartLibSetVar(w->data.hFrame, WCV_FRAME_BARS, 0, n);
    InvalidateRect(hControl, nullptr, FALSE);
    return 0;
}

int SetChartType(HWND hControl, int nType) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    ChartHeader& h = w->rec.header;
    if (IsTickPeriod(h.nPeriod) && (nType == 0 || nType == 2 || nType == 8)) return -1;
    h.bChartType = static_cast<uint8_t>(nType);
    FreeChartFrame(hControl);
    return BuildChartObjects(hControl);
}

int ToggleChartScaling(HWND hControl) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    ChartHeader& h = w->rec.header;
    if (h.bScaling == 0) h.bScaling = 2;
    else if (h.bScaling == 2) h.bScaling = 0;
    ChartDefaultHeader()->bScaling = h.bScaling;
    FreeChartFrame(hControl);
    ReloadChartSeries(hControl);
    return BuildChartObjects(hControl);
}

int ReloadChartSeries(HWND hControl) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    HWND hView = ChartViewOf(hControl);
    LoadChartSeries(hView, w->data.pszSymbol, -1, 2000, 0);
    RunChartStudies(hControl);
    for (int i = 0; i < kChartOverlays; ++i)
        if (w->rec.overlays[i].nInUse) LoadChartSeries(hView, w->aszOverlaySymbols[i], i, 2000, 1);
    return 0;
}

int SetChartPeriod(HWND hControl, int nPeriod, int nSize) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    ChartHeader& h = w->rec.header;
    h.nPeriod = nPeriod;
    if (nPeriod >= CHART_PERIOD_INTRADAY && nPeriod <= CHART_PERIOD_TAS) h.nBarSize = nSize;
    if (tdViewSettingsRec* s = ChartSettingsOf(hControl)) SetChartPendingSymbol(reinterpret_cast<const char*>(s) + 54);
    LoadChartSymbol(hControl, 1);
    CheckChartPeriodMenu(hControl);
    InvalidateRect(hControl, nullptr, FALSE);
    return 0;
}

int ShowChartOptions(HWND hControl, int nPage) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    char szSymbol[kChartSymbolChars + 1] = "";
    if (tdViewSettingsRec* s = ChartSettingsOf(hControl)) lstrcpynA(szSymbol, reinterpret_cast<const char*>(s) + 54, sizeof szSymbol);
    HWND hView = ChartViewOf(hControl);
    int nFlags = ChartOptionsDialog(hView, 0, 0, nPage);
    ChartHeader& h = w->rec.header;
    if (nFlags & 1) {
        for (int k = 0; k < kChartStudySlots; ++k) {
            ChartStudySlot* s = ChartSlotAt(w, k);
            DropGlobalBlock(&s->uResultRef);
            DropGlobalBlock(&s->uTitleRef);
        }
        FreeChartFrame(hControl);
        RunChartStudies(hControl);
        BuildChartObjects(hControl);
    }
    if (nFlags & 2) {
        for (int i = 0; i < kChartOverlays; ++i)
            if (w->rec.overlays[i].nInUse) LoadChartSeries(hView, w->aszOverlaySymbols[i], i, 6000, 1);
        *ChartDefaultHeader() = h;
        LoadChartSymbol(hControl, 0);
    }
    if (nFlags & 4) ApplyChartColours(hControl);
    if (nFlags & 0x18) {
        *ChartDefaultHeader() = h;
        FreeChartFrame(hControl);
        ReloadChartSeries(hControl);
        BuildChartObjects(hControl);
        if (nFlags & 8) CheckChartPeriodMenu(hControl);
    }
    if (nFlags & 0x20) {
        for (int i = 0; i < kChartOverlays; ++i)
            if (w->rec.overlays[i].nInUse) LoadChartSeries(hView, w->aszOverlaySymbols[i], i, 6000, 1);
        SetChartPendingSymbol(szSymbol);
        LoadChartSymbol(hControl, 1);
        *ChartDefaultHeader() = h;
        ReloadChartSeries(hControl);
        BuildChartObjects(hControl);
        CheckChartPeriodMenu(hControl);
    }
    SetChartPendingSymbol(szSymbol);
    return 1;
}

int RemoveChartDrawObjects(HWND hControl) {
    ChartWindow* w = ChartWindowOf(hControl);
    if (!w) return -1;
    if (WcObject* pFrame = w->data.hFrame ? ChartLibObjectOf(w->data.hFrame) : nullptr) ChartLibDeleteFrameObjects(pFrame);
    return LoadChartSymbol(hControl, 0);
}
