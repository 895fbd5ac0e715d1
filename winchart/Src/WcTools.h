// The chart library's drawing tools: the tool table and the figure routines that draw a tool's
// figure from its points (the rubber figure while dragging, and stored drawing objects), answer
// whether a point hits it and find the handle under a point.
// Dependency rule: <windows.h> and the library's own headers only.
#ifndef KD_WINCHART_WCTOOLS_H
#define KD_WINCHART_WCTOOLS_H

#include <windows.h>

#include <stdint.h>

#include "WcDrawObj.h"

// The points a figure routine stores while drawing a stored object: the anchors as drawn, the
// line as extended, and the number of handles (the anchors). 136 bytes, one per object series.
struct ChartScreenBuf {
    int32_t aPts[4];     // x1, y1, x2, y2
    int32_t aLine[4];    // the drawn line after extension
    int32_t nHandles;
    int32_t aSpare[25];
};
static_assert(sizeof(ChartScreenBuf) == 136, "ChartScreenBuf");

// What a figure is drawn in: the DC, the points placed, the plot's limits and the frame.
struct ChartFigureCtx {
    HDC hdc;
    void* pPane;
    int nPoints;          // points placed
    POINT pt[3];
    int nRight;           // right limit of the plot (x)
    int nBottom;          // bottom limit of the plot (y)
    int nFlags;           // bit 0: draw handles
    int nFrameLeft, nFrameTop;
    int nPlotHeight;      // height of the plot
    int nWidthNoAxis;     // frame width without the right axis
};

enum ChartFigureRequest { kFigDrawOwnPen = 1, kFigDrawDcPen = 2, kFigHitTest = 3, kFigHandleTest = 4 };

typedef int (*ChartFigureProc)(WdObjectRec* pObj, ChartScreenBuf* pBuf, int nRequest,
                               ChartFigureCtx* pCtx, POINT pt);

struct ChartToolEntry {
    int nTool;
    int nPoints;
    ChartFigureProc pfnFigure;   // null: draws nothing
};
enum { kChartToolCount = 13 };
extern const ChartToolEntry g_ChartTools[kChartToolCount];
// The tool's entry; a number outside the table gives the empty tool 0.
const ChartToolEntry& ChartLibTool(int nTool);

int ChartLibFigVertical(WdObjectRec*, ChartScreenBuf*, int, ChartFigureCtx*, POINT);
int ChartLibFigHorizontal(WdObjectRec*, ChartScreenBuf*, int, ChartFigureCtx*, POINT);
int ChartLibFigCrosshair(WdObjectRec*, ChartScreenBuf*, int, ChartFigureCtx*, POINT);
int ChartLibFigBox(WdObjectRec*, ChartScreenBuf*, int, ChartFigureCtx*, POINT);
int ChartLibFigTrendLine(WdObjectRec*, ChartScreenBuf*, int, ChartFigureCtx*, POINT);
int ChartLibFigFibRetracement(WdObjectRec*, ChartScreenBuf*, int, ChartFigureCtx*, POINT);
int ChartLibFigGannFan(WdObjectRec*, ChartScreenBuf*, int, ChartFigureCtx*, POINT);
int ChartLibFigParallel(WdObjectRec*, ChartScreenBuf*, int, ChartFigureCtx*, POINT);
int ChartLibFigPitchfork(WdObjectRec*, ChartScreenBuf*, int, ChartFigureCtx*, POINT);
int ChartLibFigFibArcs(WdObjectRec*, ChartScreenBuf*, int, ChartFigureCtx*, POINT);
int ChartLibFigFibTimeLines(WdObjectRec*, ChartScreenBuf*, int, ChartFigureCtx*, POINT);

// A line is {x1, y1, x2, y2}. Extends each line, its ends first ordered by x, to the right edge
// (flag 1: x 2000; a vertical line runs to y 0 or 2000 in its own direction) and/or to the left
// edge (flag 2: x 0).
void ChartLibExtendLines(int32_t* pLines, int nCount, int nFlags);
// -1, 0 or 1: the side of p against the line through a and b (0 on it).
int ChartLibSideOfLine(POINT a, POINT b, POINT p);
// The point's x lies between the segment's ends and its distance to the line is at most
// tolerance / 2 (at least 1).
bool ChartLibHitSegment(const int32_t* pSeg, POINT pt, int nTolerance);
// The 1-based handle within 8 pixels of the point in x and y, or 0.
int ChartLibHandleAt(const ChartScreenBuf* pBuf, POINT pt);
// Bit 0 of the flags: a 6 x 6 square centred on each handle.
void ChartLibDrawHandles(const ChartScreenBuf* pBuf, HDC hdc, int nFlags);

// The Gann fan's nine line ends from p2 (for tests and the drawing alike).
void ChartLibGannEnds(POINT p2, int nRight, POINT* pEnds /*9*/);

#endif
