// The chart library's read-outs: the status box texts of the bar under the mouse and the data
// tip that follows the pointer while a button is held.
// Dependency rule: <windows.h> and the library's own headers only.
#ifndef KD_WINCHART_WCSTATUS_H
#define KD_WINCHART_WCSTATUS_H

#include <windows.h>

#include <stdint.h>

#include "WcDrawObj.h"
#include "WcTimeMap.h"
#include "WinChartInt.h"

// The status box's date and time of a slot: "%4.2u/%2.2u/%2.2u" and "%2.2u:%2.2u:%2.2u", with
// "0000/00/00" and "??:??:??" for dates and times that cannot be.
void ChartLibStatusDate(int nYear, int nMonth, int nDay, char* pszOut /*16*/);
void ChartLibStatusTime(int nHour, int nMinute, int nSecond, char* pszOut /*16*/);
void ChartLibSlotDateTime(const WcSlot* pSlot, bool bDays, char* pszDate, char* pszTime);
// A value line's text: empty for no record or no value, else the value in the scale's format.
void ChartLibStatusValue(const float* pValue, int nFormat, char* pszOut /*32*/);

// The scale a tip reads its values from: the pane's left scale when it shows one, else its
// right scale; with the left scale shown the right scale gives the second value.
struct ChartTipPane {
    double dTop, dRange;           // the scale read first
    double dRightTop, dRightRange; // the right scale, when bLeft
    bool bLeft;
    int nInnerTop;                 // client y of the pane's inner area
    int nInnerHeight;
};

enum ChartTipFlags { kTipDate = 1, kTipTime = 2, kTipValue = 4, kTipValue2 = 8 };
enum ChartTipCommand { kTipCreate = 1, kTipSetValues = 2, kTipSetDc = 3, kTipExclude = 4,
                       kTipRestore = 5, kTipDraw = 6, kTipDestroy = 7 };

const uint32_t kTipTag = 0x434357;   // "WCC" in memory order

struct ChartTipRec {
    uint32_t uTag;
    ChartTipRec* pSelf;
    int nFlags;
    RECT rcClip;
    HDC hdc;
    uint8_t bHour, bMinute, bSecond;
    uint8_t bDay, bMonth, bYear, bCentury;
    float fValue, fValue2;
    RECT rcBox;       // the box last drawn (empty: none)
    SIZE szBox;
    HBITMAP hbmBox;   // the box's image
    HBITMAP hbmUnder; // the control's pixels under it
};

// Commands: 1 create (a = flags, p = clip RECT*; answers the tip), 2 set the values
// (a = ChartTipPane*, p = WdAnchor* whose value field holds the pointer's y), 3 set the DC (p),
// 4 exclude the box from the DC's clipping (p non-null) or give it back (p null), 5 restore the
// background (p non-null: the box's image) and clip to the box, 6 draw at the point
// (x low 16 bits, y high 16 bits of p), 7 destroy. Null for a pointer that is no live tip.
INT_PTR ChartLibTip(void* pTip, int nCommand, INT_PTR a, void* p);
// The tip's text lines (for drawing and tests): answers the count.
int ChartLibTipLines(const ChartTipRec* pTip, char (*pLines)[48]);
// Where a box of the size goes for a pointer at (x, y) in the clip rectangle.
POINT ChartLibTipPlace(const RECT* pClip, int x, int y, SIZE size);

#endif
