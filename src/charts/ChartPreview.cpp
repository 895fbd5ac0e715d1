// The chart preview that chart dialogs draw: a small chart of the dialog's own header and study
// slot (handed over by value) under a chart-library window object of the dialog's window.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <new>

#include "WinChart.h"
#include "charts/ChartDialogs.h"
#include "charts/ChartWindow.h"
#include "charts/StudyEngine.h"

namespace {

// The library is given addresses inside this record: the pens, the font, the line names. So it
// lives on the heap, never moves, and must outlast the library objects, an order Destroy keeps.
struct Preview {
    ChartHeader header;
    ChartStudySlot slot;
    ChartPenBlock pens;
    SeriesDescriptor series;
    char szSymbol[32];
    // A chain of library objects, each created under the one before it. A 0 shows where Create
    // stopped; the later steps test for it.
    INT_PTR hWindowObj = 0, hFrame = 0, hPane = 0, hSeries = 0;
    // The number of bars loaded, and how many of them the frame shows, at most kPreviewMaxVisible.
    int nBars = 0, nVisible = 0;
    // Indicators only: the slot's study over the bars and its line names (the library keeps the
    // name pointers).
    StudyOutput* pResult = nullptr;
    char aszLineNames[4][40] = {};
};

// One preview per dialog window.
std::map<HWND, Preview*>& Previews()
{
    static std::map<HWND, Preview*> m;
    return m;
}

// Offsets count from the start of the header, while abProperties begins at kChartPropertyOffset,
// hence the subtraction. The copy avoids any demand on alignment.
int32_t Prop(const ChartHeader& h, int nHeaderOffset)
{
    int32_t v;
    memcpy(&v, &h.abProperties[nHeaderOffset - kChartPropertyOffset], 4);
    return v;
}

int StyleWord(const ChartHeader& h)
{
    // Each flag owns separate bits (3 is 1 + 2, 384 is 128 + 256), so the sum acts as an OR while
    // every flag is 0 or 1. Grid lines with the scale give 3 + 32 = 35; a flag of 2 would spill
    // into its neighbours' bits.
    return h.bGridLines * 3 + h.bMajorDates * 4 + h.bMinorDates * 8 + h.bPriceLegend * 16 + h.bScale * 32 +
           h.bStatusInfo * 64 + h.bTitleBar * 384;
}

// The shared pen block and the chart font rebuilt from the preview's header.
void RebuildPens(Preview* p)
{
    const ChartHeader& h = p->header;
    ChartPenBlock* s = SharedChartPenBlock();
    // Starting from the shared block keeps what the header doesn't supply here, such as the pen
    // widths the property page writes straight into it.
    ChartPenBlock pens = s ? *s : p->pens;
    pens.brush.lbStyle = 0;
    pens.brush.lbColor = static_cast<COLORREF>(Prop(h, 136));
    // Colours lie at 136 + 4 * element and styles at 232 + 4 * element, with the property page's
    // element numbers. Pen 0 is element 2, so 144 and 240; pen 3 is element 3, so 148 and 244.
    // Pens 2, 4 and 5 take a colour here but keep their style.
    pens.pens[0].lopnStyle = static_cast<UINT>(Prop(h, 240));
    pens.pens[0].lopnColor = static_cast<COLORREF>(Prop(h, 144));
    pens.pens[1].lopnStyle = static_cast<UINT>(Prop(h, 248));
    pens.pens[1].lopnColor = static_cast<COLORREF>(Prop(h, 152));
    pens.pens[2].lopnColor = static_cast<COLORREF>(Prop(h, 156));
    pens.pens[3].lopnStyle = static_cast<UINT>(Prop(h, 244));
    pens.pens[3].lopnColor = static_cast<COLORREF>(Prop(h, 148));
    pens.pens[4].lopnColor = static_cast<COLORREF>(Prop(h, 160));
    pens.pens[5].lopnColor = static_cast<COLORREF>(Prop(h, 164));
    if (s) *s = pens;
    p->pens = pens;
    LOGFONTA& f = p->header.font;
    memset(&f, 0, sizeof f);
    f.lfHeight = Prop(h, 180);
    f.lfWeight = Prop(h, 224) ? 700 : 400;
    f.lfItalic = static_cast<BYTE>(Prop(h, 228) != 0);
    // Copies 31 bytes at most; the 32nd stays 0 from the memset, so the face name is always
    // terminated.
    memcpy(f.lfFaceName, &h.abProperties[184 - kChartPropertyOffset], sizeof f.lfFaceName - 1);
}

void SetPricePens(Preview* p)
{
    if (!p->hSeries) return;
    ChartPenBlock& pens = p->pens;
    // Type 8, the candle chart, needs three pens: two for the candle's directions and the price
    // pen. Other types draw with the price pen alone.
    if (p->header.bChartType == 8) {
        ChartLibSetVar(p->hSeries, WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&pens.pens[4]));
        ChartLibSetVar(p->hSeries, WCV_NEW_PEN8, 0, reinterpret_cast<INT_PTR>(&pens.pens[5]));
        ChartLibSetVar(p->hSeries, WCV_NEW_PEN9, 0, reinterpret_cast<INT_PTR>(&pens.pens[3]));
    } else {
        ChartLibSetVar(p->hSeries, WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&pens.pens[3]));
    }
}

void SetFrameLook(Preview* p)
{
    // The library receives addresses within the preview, not in the shared block, so p->pens has
    // to be filled before this runs.
    ChartPenBlock& pens = p->pens;
    ChartLibSetVar(p->hFrame, WCV_NEW_BRUSH, 0, reinterpret_cast<INT_PTR>(&pens.brush));
    ChartLibSetVar(p->hFrame, WCV_BKCOLOR, 0, static_cast<INT_PTR>(pens.brush.lbColor));
    ChartLibSetVar(p->hFrame, WCV_NEW_FONT, 0, reinterpret_cast<INT_PTR>(&p->header.font));
    ChartLibSetVar(p->hFrame, WCV_FRAME_STYLE, 0, StyleWord(p->header));
    ChartLibSetVar(p->hFrame, WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&pens.pens[0]));
    ChartLibSetVar(p->hFrame, WCV_NEW_PEN9, 0, reinterpret_cast<INT_PTR>(&pens.pens[1]));
    ChartLibSetVar(p->hFrame, WCV_NEW_PEN8, 0, reinterpret_cast<INT_PTR>(&pens.pens[2]));
    ChartLibSetVar(p->hFrame, WCV_TEXTCOLOR, 0, Prop(p->header, 140));
}

// Indicators only: the slot's study computed over the preview's bars and drawn in its pane, line 0
// under an object of its own and every further line of the slot under one of its own.
void AddStudyLines(HWND hView, Preview* p)
{
    ChartBar* pBars = p->series.pBars;
    ChartStudySlot& s = p->slot;
    // Entry 0 is left out when drawing, as the bars also begin at element 1. With 100 bars that
    // makes 102 zeroed entries: the unused first, the hundred values and one to spare.
    p->pResult = static_cast<StudyOutput*>(calloc(static_cast<size_t>(p->nBars) + 2, sizeof(StudyOutput)));
    if (!p->pResult) return;
    StudyRequest r = {};
    r.bars = pBars;
    r.chart = &s.result;
    r.window = hView;
    r.compareSymbol = s.szSecondSymbol;
    r.out = p->pResult;
    r.count = p->nBars;
    r.study = s.nStudy;
    r.period1 = s.anParam[0];
    r.period2 = s.anParam[1];
    r.maKind = s.nMaKind;
    r.priceField = s.nPriceField;
    r.period3 = s.anParam[2];
    r.symbol = p->szSymbol;
    StudyEngine(r);
    static const size_t kLineOffsets[4] = {offsetof(StudyOutput, main), offsetof(StudyOutput, second),
                                           offsetof(StudyOutput, third), offsetof(StudyOutput, spare)};
    // Held to 1 to 4, the size of the offset and name arrays: 0 lines still draws one, 7 draws
    // four.
    const int nLines = s.nLines < 1 ? 1 : (s.nLines > 4 ? 4 : s.nLines);
    for (int L = 0; L < nLines; ++L) {
        INT_PTR hParent = ChartLibProc(p->hPane, WC_NEW_OBJECT, 0, 0);
        INT_PTR hLine = hParent ? ChartLibProc(hParent, WC_NEW_OBJECT, 0, 0) : 0;
        // Lines already made stay in place; they hang under the pane and go with the window
        // object.
        if (!hLine) return;
        char* pszName = p->aszLineNames[L];
        // The count is one more than the field's size, so a name that fills the field to its last
        // byte still arrives whole.
        lstrcpynA(pszName, s.aszNames[L], sizeof s.aszNames[L] + 1);
        // A line without a name is called after its study: study 12 becomes "Study 12".
        if (!pszName[0]) snprintf(pszName, sizeof p->aszLineNames[L], "Study %d", s.nStudy);
        ChartLibSetVar(hLine, WCV_TEXT, 0, reinterpret_cast<INT_PTR>(pszName));
        ChartLibSetVar(hLine, WCV_SERIES_BARS, 0, reinterpret_cast<INT_PTR>(pBars));
        ChartLibSetVar(hLine, WCV_SERIES_VALUES, 0,
                       reinterpret_cast<INT_PTR>(reinterpret_cast<const BYTE*>(&p->pResult[1]) + kLineOffsets[L]));
        ChartLibSetVar(hLine, WCV_SERIES_STRIDE, 0, 16);
        int k = s.anLineKind[L] + s.anLineStyle[L];
        // Kind and style are added to make one index: kind 3 with style 2 picks entry 5. A sum
        // outside 0 to 17 gives the plain style 0.
        uint32_t uStyle = k >= 0 && k < 18 ? kChartSeriesStyles[k] : 0;
        if (L == 0 && s.nStudy == 1) uStyle |= 0x8000;
        ChartLibSetVar(hLine, WCV_SERIES_STYLE, 0, uStyle);
        ChartLibSetVar(hLine, WCV_NEW_PEN7, 0, reinterpret_cast<INT_PTR>(&s.pens[L]));
        if (L == 0 && s.nStudy == 1) ChartLibSetVar(hLine, WCV_NEW_PEN8, 0, reinterpret_cast<INT_PTR>(&s.pens[1]));
    }
}

// Returns 0 on every path, so the result says nothing about success; ChartPreviewFrame tells
// whether a frame exists. Creation ends at the first library object that fails and leaves the rest
// for Destroy.
int Create(HWND hView, const ChartHeader& header, int nLeft, int nTop, int nRight, int nBottom, const char* pszSymbol,
           const ChartStudySlot& slot)
{
    // A second creation for the same window is ignored and the first preview stays.
    if (Previews().count(hView)) return 0;
    Preview* p = new (std::nothrow) Preview;
    if (!p) return 0;
    p->header = header;
    p->slot = slot;
    // The slot is a copy by value, and the copy must not carry on the original's reference to its
    // result.
    p->slot.uResultRef = 0;
    if (ChartPenBlock* s = SharedChartPenBlock()) p->pens = *s;
    memset(&p->series, 0, sizeof p->series);
    lstrcpynA(p->szSymbol, pszSymbol ? pszSymbol : "", sizeof p->szSymbol);
    // Registered before the steps that may fail, so that Destroy can find and free a half-built
    // preview.
    Previews()[hView] = p;
    ChartHeader& h = p->header;
    LoadStudySeries(&p->series, p->szSymbol, h.nPeriod, kPreviewMaxBars, h.bLoaderArg != 0, h.anLoaderArgs[0], h.bScaling,
                    h.nBarSize, static_cast<uint32_t>(h.anLoaderArgs[1]), h.anLoaderArgs[2], h.anLoaderArgs[3],
                    h.anLoaderArgs[4], &h.fBase, h.nPrePost != 0);
    ChartBar* pBars = p->series.pBars;
    // Element 0 is a header whose date field holds the number of bars. The bars themselves run
    // from 1 to nBars, so pBars[nBars] is the newest.
    p->nBars = pBars ? static_cast<int>(pBars[0].uDate) : 0;
    if (!g_hChartAppObject) return 0;
    p->hWindowObj = ChartLibProc(g_hChartAppObject, WC_NEW_OBJECT, 0, 0);
    if (!p->hWindowObj) return 0;
    ChartLibSetVar(p->hWindowObj, WCV_WIN_HWND, 0, reinterpret_cast<INT_PTR>(hView));
    p->hFrame = ChartLibProc(p->hWindowObj, WC_NEW_OBJECT, 0, 0);
    if (!p->hFrame) return 0;
    // With a count of 0 this would be the header element, which is why the uses below test nBars
    // before they take a date or time from it.
    const ChartBar& last = pBars ? pBars[p->nBars] : ChartBar{};
    ChartLibSetVar(p->hFrame, WCV_FRAME_LASTDATE, 0, p->nBars ? last.uDate : 0);
    // A preview shows the newest bars, never more than the dialog can draw.
    p->nVisible = p->nBars < kPreviewMaxVisible ? p->nBars : kPreviewMaxVisible;
    ChartLibSetVar(p->hFrame, WCV_FRAME_BARS, 0, 50);
    ChartLibSetVar(p->hFrame, WCV_FRAME_BARS, 0, p->nVisible);
    if (h.nPeriod == CHART_PERIOD_INTRADAY) {
        ChartLibSetVar(p->hFrame, WCV_FRAME_PERIOD, 2, h.nBarSize);
        ChartLibSetVar(p->hFrame, WCV_FRAME_LASTTIME, 0, p->nBars ? last.uTime : 0);
        ChartLibSetVar(p->hFrame, WCV_FRAME_OPEN, 0, h.anLoaderArgs[1]);
    } else {
        ChartLibSetVar(p->hFrame, WCV_FRAME_PERIOD, 4, 1);
        ChartLibSetVar(p->hFrame, WCV_FRAME_LASTTIME, 0, 0);
    }
    // At this point the pens are those of the shared block; the header's own pen colours come in
    // with the first Refresh.
    SetFrameLook(p);
    RECT rc;
    GetClientRect(hView, &rc);
    // At least 1, as a window without a client area would otherwise divide by zero below.
    int cx = rc.right > 0 ? rc.right : 1, cy = rc.bottom > 0 ? rc.bottom : 1;
    // The library takes percentages of the client area. In a window 400 wide, left 50 gives 12 and
    // right 350 gives 87, so the frame gets a width of 75.
    int x = nLeft * 100 / cx, y = nTop * 100 / cy;
    ChartLibProc(p->hFrame, WC_FRAME_ORIGIN, x, y);
    ChartLibProc(p->hFrame, WC_FRAME_SIZE, nRight * 100 / cx - x, nBottom * 100 / cy - y);

    p->hPane = ChartLibProc(p->hFrame, WC_NEW_OBJECT, 0, 0);
    if (!p->hPane) return 0;
    int nFormat = 512;
    // Element 0 carries no price here: its sixth float holds the format, which replaces the
    // default 512 unless bit 1 of bFlags is set.
    if (!(h.bFlags & 1) && pBars) nFormat = static_cast<int>(reinterpret_cast<const float*>(&pBars[0])[5]);
    ChartLibSetVar(p->hPane, WCV_PANE_FORMAT, 0, nFormat);
    ChartLibSetVar(p->hPane, WCV_TEXT, 0, reinterpret_cast<INT_PTR>(h.bTitleBar ? "Preview" : ""));
    ChartLibSetVar(p->hPane, WCV_PANE_SHARE, 0, 300);
    ChartLibSetVar(p->hPane, WCV_PANE_GRID, 0, h.nPaneOption);
    ChartLibSetVar(p->hPane, WCV_TEXTCOLOR, 0, Prop(h, 140));
    if (h.bShowPrice == 1 && pBars) {
        INT_PTR hName = ChartLibProc(p->hPane, WC_NEW_OBJECT, 0, 0);
        p->hSeries = hName ? ChartLibProc(hName, WC_NEW_OBJECT, 0, 0) : 0;
        if (p->hSeries) {
            static const size_t kFields[6] = {offsetof(ChartBar, fOpen), offsetof(ChartBar, fHigh), offsetof(ChartBar, fLow),
                                              offsetof(ChartBar, fClose), offsetof(ChartBar, fVolume), offsetof(ChartBar, fExtra)};
            // Type 0 alone follows the chosen price field; with field 3 it draws the close. Other
            // types, and a field outside 0 to 5, start at the open.
            int nField = h.bChartType == 0 && h.nPriceField >= 0 && h.nPriceField <= 5 ? h.nPriceField : 0;
            ChartLibSetVar(p->hSeries, WCV_SERIES_BARS, 0, reinterpret_cast<INT_PTR>(pBars));
            // Starts at bar 1, past the header element, and advances by the 32-byte stride set
            // next.
            ChartLibSetVar(p->hSeries, WCV_SERIES_VALUES, 0, reinterpret_cast<INT_PTR>(reinterpret_cast<BYTE*>(&pBars[1]) + kFields[nField]));
            ChartLibSetVar(p->hSeries, WCV_SERIES_STRIDE, 0, 32);
            // A filled region moves the style one entry on: type 0 uses entry 1 instead of 0.
            int k = (h.nFillRegion ? 1 : 0) + h.bChartType;
            ChartLibSetVar(p->hSeries, WCV_SERIES_STYLE, 0, k >= 0 && k < 18 ? kChartSeriesStyles[k] : 0);
            SetPricePens(p);
            if (h.bChartType == 8) ChartLibSetVar(p->hSeries, WCV_SERIES_CANDLE, 0, 1);
        }
    } else if (h.bShowPrice != 1 && pBars && p->nBars > 0) {
        AddStudyLines(hView, p);
    }
    return 0;
}

int Refresh(HWND hView)
{
    auto it = Previews().find(hView);
    if (it == Previews().end()) return 0;
    Preview* p = it->second;
    // Done before the frame is tested, so the shared pens follow the dialog's edits even when the
    // library made no frame.
    RebuildPens(p);
    if (!p->hFrame) return 0;
    SetFrameLook(p);
    if (p->hPane) ChartLibSetVar(p->hPane, WCV_SERIES_STYLE, 0, p->header.nPaneOption);
    SetPricePens(p);
    ChartLibProc(reinterpret_cast<INT_PTR>(hView), 15, 0, 0);
    return 0;
}

int Destroy(HWND hView)
{
    auto it = Previews().find(hView);
    if (it == Previews().end()) return 0;
    Preview* p = it->second;
    Previews().erase(it);
    // The library objects go first, while the bars, results, pens and names they point to still
    // exist. Freeing those earlier would leave the library with dead pointers.
    if (p->hWindowObj) ChartLibProc(p->hWindowObj, WC_FREE_OBJECT, 0, 0);
    ChartLibProc(reinterpret_cast<INT_PTR>(hView), WM_DESTROY, 0, 0);
    FreeSeriesOf(&p->series);
    free(p->pResult);
    delete p;
    return 0;
}

}  // namespace

// Driven by message numbers in the manner of a window procedure: 5021 creates, 15 (WM_PAINT)
// refreshes and 2 (WM_DESTROY) ends the preview. Another number comes back as its distance from
// 5021, so 5025 gives 4.
int ChartPreviewProc(HWND hView, ChartHeader header, int nMessage, int nLeft, int nTop, int nRight, int nBottom,
                     const char* pszSymbol, ChartStudySlot slot)
{
    switch (nMessage) {
    case 5021: return Create(hView, header, nLeft, nTop, nRight, nBottom, pszSymbol, slot);
    case 15:
        // The dialog's edited colours, styles and font come with the refresh.
        if (Previews().count(hView))
            memcpy(Previews()[hView]->header.abProperties, header.abProperties, kChartPropertyBlockBytes);
        // Only the property block was taken over. Chart type, display flags and study slot stay as
        // they were at creation, and changing them takes a destroy and a new create.
        return Refresh(hView);
    case 2: return Destroy(hView);
    default: return nMessage - 5021;
    }
}

// Gives 0 for a window without a preview as well as for one whose series came back empty.
int ChartPreviewBarCount(HWND hView)
{
    auto it = Previews().find(hView);
    return it == Previews().end() ? 0 : it->second->nBars;
}

int ChartPreviewVisibleBars(HWND hView)
{
    auto it = Previews().find(hView);
    return it == Previews().end() ? 0 : it->second->nVisible;
}

// Also 0 when creation stopped before the frame was made.
INT_PTR ChartPreviewFrame(HWND hView)
{
    auto it = Previews().find(hView);
    return it == Previews().end() ? 0 : it->second->hFrame;
}
