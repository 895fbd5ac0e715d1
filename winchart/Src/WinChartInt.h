// The chart library's insides: the object record of every level, the slot and label records,
// the drawing context, the drawing-object record and the operations the library's sources share.
// Dependency rule: includes <windows.h> and WinChart.h only; the sources add toolkit headers.
#ifndef KD_WINCHART_WINCHARTINT_H
#define KD_WINCHART_WINCHARTINT_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "WinChart.h"

// ---- records ----

// One bar slot of the frame's slot table and slot map (20 bytes).
struct WcSlot {
    BYTE bDay8;        // 0: day of month x 8 (day slots)
    BYTE bMonth;       // 1
    BYTE bYear;        // 2: year mod 100
    BYTE bCentury;     // 3: year / 100
    uint32_t uTime;    // 4: hour in the top byte, minute in the next (minute slots)
    uint8_t uFlags;    // 8: WCSLOT_* bits
    int8_t nGridLevel; // 9: day charts: 8 new year, 6 new month, 4 new week, 2 other (less 4 when dense)
    uint16_t wUnused;  // 10
    int32_t nX;        // 12: the slot's x pixel, set at each rebuild
    int32_t nDay;      // 16: day number
};
static_assert(sizeof(WcSlot) == 20, "WcSlot");
static_assert(offsetof(WcSlot, uTime) == 4 && offsetof(WcSlot, uFlags) == 8, "WcSlot fields");
static_assert(offsetof(WcSlot, nGridLevel) == 9, "WcSlot fields");
static_assert(offsetof(WcSlot, nX) == 12 && offsetof(WcSlot, nDay) == 16, "WcSlot fields");

enum {
    WCSLOT_MINUTE = 0x04, WCSLOT_HOUR = 0x08, WCSLOT_NEWDATE = 0x10, WCSLOT_MONDAY = 0x20,
    WCSLOT_DATA = 0x40, WCSLOT_NEWMONTH = 0x40, WCSLOT_NEWYEAR = 0x80, WCSLOT_LABEL = 0x80
};

// A date range of the data (per date for minute charts, one for day charts).
struct WcDateRange {
    uint32_t uFirstDate, uFirstTime, uLastDate, uLastTime;
    int32_t nSlots;
};

// One axis label or minor tick.
struct WcLabel {
    int32_t nKind;  // 2 major label with text, 0 minor tick
    int32_t nY;     // pane bitmap coordinates
    int32_t nLen;
    char szText[32];
};
static_assert(sizeof(WcLabel) == 44, "WcLabel");

// One value scale of a pane (index 0 the right scale, 1 the left).
struct WcScale {
    float fMax, fMin;    // mapped extremes; -FLT_MAX and +FLT_MAX before mapping
    float fTop, fRange;
    uint16_t wFormat;    // price format word
    int nDecimals, nFraction;
    float fStep;         // 1 / (2^f x 10^d)
    WcLabel* pLabels;    // private heap
    int nCapacity, nCount;
    int nWidest;         // widest label in pixels; 0 with frame style bit 4 off
};

// The last value of a series shown on one axis.
struct WcTag {
    float fValue;
    char szText[32];     // the right scale's starts with "<"
    int nLen, nWidth, nHeight;
    int nLastY;          // where it was drawn last; INT_MIN when never
    RECT rcLast;
    HBITMAP hSaved;      // the pixels the tag covers
    HBRUSH hBrush;       // solid brush of the series' pen-7 colour
    COLORREF clrBrush;
};

// The 136-byte drawing-object record, kept in memory exactly as the .WDO file holds it.
struct WdAnchor {
    uint32_t uDay;
    uint32_t uTime;  // hour, minute, second in the top three bytes
    float fPrice;
};
static_assert(sizeof(WdAnchor) == 12, "WdAnchor");
struct WdObjectRec {
    uint16_t wKind;        // 0: tool 5 to 12
    uint16_t wLength;      // 2: 132
    uint32_t uUnused4;     // 4
    uint32_t uPane;        // 8: pane object at drawing time
    uint32_t uWindowKey;   // 12
    char szPane[32];       // 16
    LOGPEN lp;             // 48
    uint16_t wPoints;      // 64
    uint16_t wUnused66;    // 66
    WdAnchor aAnchor[3];   // 68, 80, 92
    int32_t anScreen[8];   // 104
};
static_assert(sizeof(LOGPEN) == 16, "LOGPEN");
static_assert(sizeof(WdObjectRec) == 136, "WdObjectRec");
static_assert(offsetof(WdObjectRec, wLength) == 2 && offsetof(WdObjectRec, uWindowKey) == 12, "WdObjectRec");
static_assert(offsetof(WdObjectRec, szPane) == 16 && offsetof(WdObjectRec, lp) == 48, "WdObjectRec");
static_assert(offsetof(WdObjectRec, wPoints) == 64 && offsetof(WdObjectRec, aAnchor) == 68, "WdObjectRec");
static_assert(offsetof(WdObjectRec, anScreen) == 104, "WdObjectRec");

// The 32-byte bar record the series read (record 0 holds the count in its first word).
struct WcBar {
    uint32_t uDay;
    uint32_t uTime;  // hour top byte, minute, second
    float fOpen, fHigh, fLow, fClose;
    uint32_t auUnused[2];
};
static_assert(sizeof(WcBar) == 32 && offsetof(WcBar, fOpen) == 8 && offsetof(WcBar, fClose) == 20, "WcBar");

struct WcMouseState;  // the mouse operation state of a window object (mouse source)

// ---- the object record ----

enum { WC_GENERIC_COUNT = 11 };  // generic variables 0 to 10

struct WcObject {
    // common part
    INT_PTR hSelf;             // the object's own handle; 0 once freed
    uint32_t uLevel;
    WcObject* pParent;         // null for the root
    uint32_t uChildCount;
    WcObject* pFirstChild;     // head of the children ring
    WcObject* pPrev;           // sibling ring
    WcObject* pNext;
    HWND hHostParent;          // parent window of a window handle given to a child
    RECT rc;                   // client pixels of the chart control (see the level)
    int32_t nWidth, nHeight;   // frame: pixel size
    HINSTANCE hModule;         // root and application
    uint32_t uRedraw;          // frame: WCR_REBUILD; pane: WCR_PANE
    uint32_t uSetMask;         // bit n: generic variable n held here
    uint32_t uOwnedMask;       // bit n: the GDI object of variable n is the library's
    INT_PTR aVar[WC_GENERIC_COUNT];  // generic variables (10 = text pointer)
    int32_t nTextLen;          // length of variable 10
    uint32_t uStyle;           // frame: 0x6025; pane: 0x8022 grid placement
    int32_t nTextHeight;       // frame: height of "A"
    int32_t nNameSlot;         // value line: 4 x index of its name
    uint32_t uScaleBits;       // pane: bit0 right, bit1 left; series: the same, bit 2 last value
    uint32_t uDirty;           // bit 0 right scale area, bit 1 left scale area

    // application
    int32_t nTool;             // 0x2023
    WdObjectRec** ppDrawObjects;   // general heap array
    int32_t nDrawObjects, nDrawCapacity;
    char szLayout[9];          // first 8 characters of the layout name
    LOGPEN lpDefaultPen;       // the default drawing pen (yellow at start)
    POINT ptMouse;             // the pointer at the last mouse message
    WcObject* pHoverWindow;    // window object with a hovered drawing object

    // window
    HWND hWnd;                 // 0x4021
    uint32_t uWindowKey;       // 0x4022
    WcMouseState* pMouse;      // operation state (mouse source owns and frees it)

    // frame
    int32_t nPctLeft, nPctTop, nPctWidth, nPctHeight;
    int32_t nMargin;           // 9
    int32_t nRightAxis, nLeftAxis;   // wanted by the scales at this draw
    int32_t nStoredLeftAxis;         // the left-axis width the layout uses
    int32_t nNoRightAxis;      // width without the right axis
    int32_t nPlotLeft, nPlotWidth, nPlotHeight;
    int32_t nShareSum;
    int32_t nBarCount;
    uint32_t uLastDate;        // day number of the last bar (0x6021)
    uint32_t uLastTime;        // 0x6028
    int32_t nPeriodKind;       // 0 ticks, 1-3 minutes, 4+ days
    int32_t nPeriodMinutes;
    int32_t nOpenMinute;       // 570
    int32_t nZoomed;           // 0x602B
    int32_t nCountdown, nCountdownStart;  // tick charts
    int32_t nGridLabelLevel;   // day charts: the grid level of the unit the time labels mark
    WcSlot* pSlotMap;          // private heap, bar count + 2 slots
    WcSlot* pSlotTable;        // general heap
    int32_t nSlotCount, nSlotCapacity, nTableOffset;
    WcDateRange* pRanges;      // general heap
    int32_t nRangeCount, nRangeCapacity, nRangeSlots;
    char szDateText[16], szTimeText[16];  // status box read-outs

    // pane
    int32_t nShare;            // 0x8024
    int32_t nTop, nBottom;     // in the control
    int32_t nTopOffset, nBottomOffset, nInnerTop, nInnerHeight;
    WcScale aScale[2];         // 0 right, 1 left
    int32_t nLabelMargin, nLabelTextHeight;
    char szName[32];
    RECT rcNameBox;
    int32_t nLineHeight, nSpaceWidth, nWidestName, nEqWidth, nWidestValue, nStatusWidth;
    RECT rcStatusBox;
    HBITMAP hPaneBitmap;       // kept between draws while the pane's size stays
    int32_t nBitmapWidth, nBitmapHeight;

    // series
    const BYTE* pBars;         // 0xC021: record 0 holds the count
    const BYTE* pValues;       // 0xC022
    int32_t nStride;           // 0xC024
    uint32_t uSeriesStyle;     // 0xC023
    uint32_t uCandleFlags;     // 0xC025
    float fUser; int32_t nUser;  // 0xC026
    int32_t* pIndexMap;        // private heap, one entry per slot of the map
    int32_t nIndexMapSize;
    WcTag aTag[2];
    float afNewest[4];         // copy of the newest record's values
    float fSeriesMax, fSeriesMin;
    BYTE* pScreenPoints;       // drawing-object series: 136-byte buffer

    // value line
    char szLineName[32];
    int32_t nLineNameLen;
    char szValue[32];
    int32_t nValueLen;
    float fLastValue;
};

enum { WCR_STRIP = 0x1, WCR_PANE = 0x2, WCR_REBUILD = 0x4 };
enum { WCD_RIGHT = 0x1, WCD_LEFT = 0x2, WCD_ALL = 0x3 };

// ---- the drawing context (one per paint, redraw or mouse message) ----
struct WcContext {
    HWND hWnd;
    HDC hdc;         // the control's DC (or the caller's)
    HDC hdcMem;      // memory DC made on it
    WcObject* pApp;
    WcObject* pWin;
    WcObject* pFrame;
    WcSlot* pSlots;  // the frame's slot map
    WcObject* pPane;
    WcObject* pGroup;
    WcObject* pSeries;
    int nBarsToDraw;
    int nPlotLeftLimit, nPlotRightLimit;
    BOOL bFullPaint;
    BOOL bRebuild;   // the frame was marked for a rebuild at this draw
};

// The pixels of a drawing object's anchors (output of ChartLibAnchorsToPixels), handed to the
// figure routines.
struct WcFigure {
    HDC hdc;
    WcObject* pPane;
    int nBarCount;
    int nRight, nBottom;  // limits of the plot
    POINT apt[3];
    int nPoints;
};

// ---- handles, heap, GDI (entry point and object sources) ----
WcObject* ChartLibLockHandle(INT_PTR h);   // the live record or null; counts one lock
void ChartLibUnlockHandle(INT_PTR h);
WcObject* ChartLibObjectOf(INT_PTR h);     // the live record or null, without counting
void* ChartLibAlloc(size_t cb);            // zero-filled private heap block or null
void ChartLibFree(void* p);
HGDIOBJ ChartLibCreateGdi(const void* pArg, int nKind);
int ChartLibReleaseGdi(HWND hWnd, int nKind, HGDIOBJ h);
WcObject* ChartLibFindWindow(HWND hWnd);
WcObject* ChartLibRoot();
HCURSOR ChartLibCursor(int nWhich);        // WCCUR_*
enum { WCCUR_ARROW, WCCUR_CROSS, WCCUR_MOVE, WCCUR_PICK, WCCUR_ZOOM, WCCUR_DRAW };

INT_PTR ChartLibNewObject(WcObject* pParent);
int ChartLibFreeObject(INT_PTR h);
// The ancestor (or the object itself) at the given level, or null.
WcObject* ChartLibAncestor(WcObject* p, uint32_t uLevel);
// Generic variable n as inherited (the nearest holder), 0 when none holds it.
INT_PTR ChartLibInherited(const WcObject* p, int n);

// The GDI kind that releases generic variable n (0 for colours and text).
int ChartLibGdiKindOfVar(int n);
// The colour of a pen or brush (black, white when it has none).
COLORREF ChartLibPenColour(HPEN h);
COLORREF ChartLibBrushColour(HBRUSH h);

// Runs f on every child of p at the given level, in ring order (f may free the child).
template <class F>
void ChartLibForEachChild(WcObject* p, uint32_t uLevel, F f) {
    WcObject* q = p->pFirstChild;
    for (uint32_t i = 0, n = p->uChildCount; q && i < n; ++i) {
        WcObject* pNext = q->pNext;
        if (q->uLevel == uLevel) f(q);
        q = pNext;
    }
}

// ---- variables ----
void ChartLibSetValueLines(WcObject* pSeries);  // children from the style's field bits
void ChartLibDeleteChildren(WcObject* p);

// ---- layout and drawing ----
void ChartLibDrawChart(WcContext* c);
void ChartLibLayoutFrame(WcObject* pFrame);
void ChartLibLayoutPanes(WcObject* pFirstPane, WcObject* pFrame);
void ChartLibDrawPanes(WcContext* c);
void ChartLibDrawPaneSeries(WcContext* c);
void ChartLibPlotSeries(WcContext* c);
void ChartLibDrawBars(WcContext* c, int nFirst, const int32_t* pMap, int t, int h, const WcBar* pBars,
                      float fTop, float fRange, int nInner);
void ChartLibDrawCandles(WcContext* c, int nFirst, const int32_t* pMap, int t, int h, const WcBar* pBars,
                         float fTop, float fRange, int nInner);
void ChartLibDrawFieldLines(WcContext* c, int nFirst, const int32_t* pMap, int t, int h, const WcBar* pBars,
                            float fTop, float fRange, int nInner);
void ChartLibApplyAttributes(WcObject* p, HDC hdc);
void ChartLibApplyFrameAttributes(WcContext* c, HDC hdc);
void ChartLibPolylines(HDC hdc, const int* pList);
// Paint (bFull) or redraw of a control through hdcTarget (null: the control's own DC).
int ChartLibPaintWindow(HWND hWnd, HDC hdcTarget, BOOL bFull);
// The value of record k (1-based) of a series, or -FLT_MAX.
float ChartLibSeriesValue(const WcObject* pSeries, int k, int nSlotBytes);
int ChartLibRecordCount(const WcObject* pSeries);

// ---- scales ----
void ChartLibComputeScales(WcContext* c);
void ChartLibScalePane(WcContext* c);
int ChartLibBuildLabels(WcContext* c, int nScale);
float ChartLibNiceStep(float fWanted, float fSmallest, int nFraction);
int ChartLibTagWidth(WcContext* c, int nScale);
void ChartLibDrawAxes(WcContext* c, int nScale);
void ChartLibDrawGrid(WcContext* c, int nScale);
void ChartLibDrawTicks(WcContext* c, int nScale);
void ChartLibDrawNameBox(WcContext* c, int nScale);
void ChartLibDrawTags(WcContext* c, int nScale);
void ChartLibBuildPaneNames(WcContext* c);
void ChartLibSetFormat(WcScale* s, uint16_t wFormat);

// ---- time map and series mapping ----
void ChartLibBuildDayTable(WcObject* pFrame);
void ChartLibBuildMinuteTable(WcObject* pFrame);
void ChartLibCollectRanges(WcObject* pFrame);
void ChartLibPlaceDays(WcContext* c);
void ChartLibPlaceMinutes(WcContext* c, int nLast);
BOOL ChartLibMapSeries(WcContext* c);
void ChartLibMapTicks(WcContext* c, BOOL bLeaveScales);
void ChartLibUpdateNewest(WcContext* c);
void ChartLibDrawTimeLegend(WcContext* c);
void ChartLibDrawTickLegend(WcContext* c);
int ChartLibSlotOfAnchor(WcContext* c, uint32_t uDay, uint32_t uTime);
BOOL ChartLibAnchorsToPixels(WcContext* c, WcFigure* pOut, int nCount);
int ChartLibPointToAnchor(WcContext* c, POINT pt, WdAnchor* pOut);

// ---- status box and tip ----
void ChartLibDrawStatus(WcContext* c, int nBar);
void ChartLibDrawAllStatus(WcContext* c, int nBar);
INT_PTR ChartLibTip(void* pTip, int nCommand, INT_PTR a, void* p);

// ---- mouse ----
int ChartLibMouse(WcContext* c, UINT msg, WPARAM wParam, LPARAM lParam);
void ChartLibFreeMouseState(WcObject* pWin);
BOOL ChartLibMouseBusy(const WcObject* pWin);  // a mouse operation is in progress
// The rectangle (client pixels) less every pane's status and name boxes, as a region the caller
// deletes.
HRGN ChartLibDragClip(WcContext* c, const RECT* prc);

// ---- drawing objects ----
void ChartLibAttachDrawObjects(WcContext* c);
void ChartLibRemoveObjects(WcObject* pWin, uint32_t uKey);
void ChartLibLoadDrawObjects(WcContext* c, const char* pszFile);
void ChartLibSaveDrawObjects(WcObject* pHolder, const char* pszFile);
void ChartLibFlushDrawObjects(WcObject* pHolder);
void ChartLibDeleteFrameObjects(WcObject* pFrame);
// The tool's figure routine: request 1 draw with its own pen, 2 with the DC's pen, 3 hit test,
// 4 handle test.
typedef int (*WcFigureProc)(WdObjectRec* pObj, BYTE* pBuffer, int nRequest, WcFigure* pFig, POINT pt);
int ChartLibDrawFigure(int nTool, WdObjectRec* pObj, BYTE* pBuffer, int nRequest, WcFigure* pFig, POINT pt);

#endif
