// The look the charts' dialog tables share: colour 0 white, colour 1 the button face, and
// MS Sans Serif at 12 pixels of normal weight.
// Dependency rule: the table control and Win32 only.
#ifndef KD_CHARTS_DIALOGTABLE_H
#define KD_CHARTS_DIALOGTABLE_H

#include <windows.h>

#include "WinTbl.h"

inline void SetDialogTableLook(tdWinTableRec* t) {
    WtSetColorIndexColors(t, 0, RGB(0, 0, 0), RGB(255, 255, 255));
    WtSetColorIndexColors(t, 1, RGB(0, 0, 0), GetSysColor(COLOR_BTNFACE));
    LOGFONTA lf = {};
    lf.lfHeight = 12;
    lf.lfWeight = FW_NORMAL;
    lstrcpynA(lf.lfFaceName, "MS Sans Serif", sizeof lf.lfFaceName);
    WtSetFont(t, &lf);
}

#endif
