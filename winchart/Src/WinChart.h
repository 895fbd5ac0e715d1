// The chart library's public face: the three entry points, their command codes, the variable
// codes and the style bits the chart windows set, and the bytes the chart windows own and the
// library reads on every mouse message.
// Dependency rule: includes only <windows.h> (and the charts' entry-point header); no toolkit,
// feed or frame headers.
#ifndef KD_WINCHART_WINCHART_H
#define KD_WINCHART_WINCHART_H

#include <windows.h>

#include "charts/Charts.h"  // ChartLibProc, ChartLibSetVar, ChartLibGetVar

// ---- commands of ChartLibProc (codes above 0x8000; any other code is a control message) ----
enum {
    WC_NEW_OBJECT = 0x8001,     // object = parent; the new object's handle, or 0
    WC_SHUTDOWN = 0x8002,       // sum of the five counters (0 when nothing leaked)
    WC_FREE_OBJECT = 0x8003,    // object; 1
    WC_INIT = 0x8004,           // object = module instance; the application object
    WC_REDRAW = 0x8005,         // object = chart control window; 0
    WC_FRAME_SIZE = 0x8006,     // object = frame, a = width %, b = height %
    WC_FRAME_ORIGIN = 0x8007,   // object = frame, a = left %, b = top %
    WC_REMOVE_OBJECTS = 0x8008  // object = window object, b = window key
};

// ---- object levels (a new object is one level below its parent) ----
enum {
    WC_LEVEL_ROOT = 0x0000,
    WC_LEVEL_APP = 0x2000,
    WC_LEVEL_WINDOW = 0x4000,
    WC_LEVEL_FRAME = 0x6000,
    WC_LEVEL_PANE = 0x8000,
    WC_LEVEL_GROUP = 0xA000,
    WC_LEVEL_SERIES = 0xC000,
    WC_LEVEL_LINE = 0xE000  // a series' named value line
};

// ---- variable codes (level in the high byte of the low word, number in the low byte) ----
enum ChartVarCode {
    WCV_BKCOLOR = 0, WCV_TEXTCOLOR = 1, WCV_BITMAP = 2, WCV_BRUSH = 3, WCV_FONT = 4,
    WCV_PALETTE = 6, WCV_PEN7 = 7, WCV_PEN8 = 8, WCV_PEN9 = 9, WCV_TEXT = 10,
    WCV_NEW_BITMAP = 18, WCV_NEW_BRUSH = 19, WCV_NEW_FONT = 20, WCV_NEW_PALETTE = 22,
    WCV_NEW_PEN7 = 23, WCV_NEW_PEN8 = 24, WCV_NEW_PEN9 = 25,
    WCV_APP_HOSTWND = 0x2020, WCV_APP_TOOL = 0x2023, WCV_APP_LAYOUT = 0x2025,
    WCV_WIN_HWND = 0x4021, WCV_WIN_KEY = 0x4022,
    WCV_FRAME_LASTDATE = 0x6021, WCV_FRAME_BARS = 0x6024, WCV_FRAME_STYLE = 0x6025,
    WCV_FRAME_LASTTIME = 0x6028, WCV_FRAME_PERIOD = 0x6029, WCV_FRAME_BUSY = 0x602A,
    WCV_FRAME_ZOOMED = 0x602B, WCV_FRAME_OPEN = 0x602C,
    WCV_PANE_GRID = 0x8022, WCV_PANE_FORMAT = 0x8023, WCV_PANE_SHARE = 0x8024,
    WCV_SERIES_BARS = 0xC021, WCV_SERIES_VALUES = 0xC022, WCV_SERIES_STYLE = 0xC023,
    WCV_SERIES_STRIDE = 0xC024, WCV_SERIES_CANDLE = 0xC025, WCV_SERIES_USER = 0xC026
};

// ---- frame style bits (0x6025) ----
enum {
    WCF_HGRID = 0x01, WCF_VGRID = 0x02, WCF_LEGEND = 0x04, WCF_LEGEND2 = 0x08,
    WCF_AXES = 0x10, WCF_TICKS = 0x20, WCF_STATUS = 0x40, WCF_NAMEBOX = 0x80
};

// ---- series style bits (0xC023 with a value other than 1, 2, 4) ----
enum {
    WCS_OPEN = 0x01, WCS_HIGH = 0x02, WCS_LOW = 0x04, WCS_CLOSE = 0x08,
    WCS_BARS = 0x10, WCS_CANDLES = 0x20, WCS_DRAWOBJ = 0x40, WCS_FIELDLINES = 0x80,
    WCS_HISTOGRAM = 0x100, WCS_LINE = 0x200, WCS_AREA = 0x800, WCS_MIDBASE = 0x2000,
    WCS_XMARK = 0x4000, WCS_UPDOWN = 0x8000
};

// ---- candle flags (0xC025) ----
enum { WCC_DOWN_FRAMEBRUSH = 0x2, WCC_SWAP = 0x4 };

// The chart windows own these; the library reads the first two on every mouse message and
// writes every setting of the application's tool (0x2023) into the third.
extern BYTE ChartCrosshairMode;  // 4 while the crosshair command is on, else 0
extern BYTE ChartKeepDrawMode;   // nonzero keeps the drawing tool after a figure is finished
extern DWORD ChartLastTool;

// Runs the paint (bFull) or redraw path of the control hWnd into the caller's DC hdc (for
// instance a DIB section) instead of the control's own DC; the control's client rectangle is
// still the layout's size. Answers 0, or -1 when hWnd shows no chart.
int ChartLibPaintToDC(HWND hWnd, HDC hdc, BOOL bFull);

// The five counters the shutdown sums: live heap blocks, failed heap operations, lock balance,
// live GDI objects made by the library, failed GDI releases.
void ChartLibCounters(int anOut[5]);

#endif
