// The drawn date field and the two entry-box painters it shares with the flat combo box.
// Dependency rule: toolkit headers include only <windows.h>, the C runtime and each other.
#ifndef KD_TOOLKIT_DRAWDATEEDIT_H
#define KD_TOOLKIT_DRAWDATEEDIT_H

#include <windows.h>

#include "toolkit/DrawCtrl.h"

// The sunken edge of an entry box, with the DC's own pen (its colour restored afterwards).
void DrawSunkenEdge(HDC hdc, const RECT* prc);
// The drop button over the area's width and height, relative to the DC origin.
void DrawDropButton(HDC hdc, const RECT* prcArea, BOOL bPressed, BOOL bDisabled);

#endif
