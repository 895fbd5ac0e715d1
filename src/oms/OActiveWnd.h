// The OMS Active window (view type 400): the trader's parent orders with their child orders as a
// tree, the details of the focused order and its quick view, live from the OMS session's book.
// Dependency rule: <windows.h> only.
#ifndef KD_OMS_OACTIVEWND_H
#define KD_OMS_OACTIVEWND_H

#include <windows.h>

// The opener of view type 400: activates the open window, else opens one (one at a time).
HWND OpenOActiveWnd(HWND hParent, int nKind, void* pArg);
// Lets go of the window's order subscription (its rows stay).
void DetachOmsTableData(HWND hWnd);
// The open window, or null.
HWND FindOActiveWnd();
// Repaints the open window's quick view from its focused order (nothing without the window and
// its three tables); the table's Columns page calls it for the quick-view model.
void PaintOmsQuickView(HWND hWnd);

#endif
