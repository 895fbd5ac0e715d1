// The openers' shared steps for the monitor's windows: a view made from its definition, placed at
// its saved rectangle (unless a layout is being restored) or a default one, kept on the desktop
// and shown.
// Dependency rule: includes <windows.h> only.
#ifndef KD_MONITOR_MONITORVIEWS_H
#define KD_MONITOR_MONITORVIEWS_H

#include <windows.h>

// The shown window, or null (a failed show reports "Unable to Display View"). pDefault, when
// given, is the rectangle (left, top, width, height) the window takes in place of the saved one.
HWND OpenMonitorView(int nViewId, HWND hFrame, WNDPROC pfnProc, const RECT* pDefault);

// WM_ERASEBKGND of a view: the child control nId, when shown, is left out of the erase.
void ExcludeChildFromErase(HWND hWnd, int nId, HDC hdc);

#endif
