// The drawing-object menu and the pen dialog.
// Dependency rule: <windows.h> and the library's own headers only.
#ifndef KD_WINCHART_WDOBJECT_H
#define KD_WINCHART_WDOBJECT_H

#include <windows.h>

#include "WcDrawObj.h"
#include "WcStatus.h"
#include "WcTimeMap.h"
#include "WcTools.h"

enum ChartObjectMenuId {
    kObjMenuFormat = 1, kObjMenuEditPen = 2, kObjMenuEditBrush = 3, kObjMenuNewParallel = 4,
    kObjMenuRemove = 5, kObjMenuSnap = 6, kObjMenuHelp = 7,
};

// The modal pen dialog "WdPenDlg" of the program's module on a pen: IDOK after a valid OK (the
// pen changed; with the default box ticked also the default drawing pen), 0 after Cancel (the
// pen as it was).
int ChartLibPenDialog(HWND hOwner, LOGPEN* pPen);
// The library-wide custom colours of the colour chooser.
extern COLORREF g_ChartCustomColors[16];

// The menu of a drawing object, items in their order and states.
HMENU ChartLibObjectMenu();

// What the menu's commands need of the chart the object is drawn on.
struct ChartObjectMenuHost {
    HWND hOwner;                          // the chart control
    ChartDrawList* pList;
    const ChartTimeAxis* pAxis;           // the frame's axis
    ChartTipPane scale;                   // the pane's scale, for y back to values
    void (*pfnRepaintName)(void* pUser, const char* pszName);
    void (*pfnDelete)(void* pUser, WdObjectRec* pRec);
    void* pUser;
};
// Carries out a menu choice on the object (its screen points are those drawn last); answers
// the new record of "New Parallel", else null.
WdObjectRec* ChartLibObjectMenuCommand(const ChartObjectMenuHost* pHost, int nId,
                                              WdObjectRec* pRec, const ChartScreenBuf* pBuf);

#endif
