// Order tickets and order placement: the entry points that start-up and shutdown call.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_ORDERS_ORDERTICKETS_H
#define KD_ORDERS_ORDERTICKETS_H
#include <windows.h>
// The order-ticket menus (LoadOtMenus, FreeOtMenus ...) are in orders/OtMenus.h.
#include "orders/OtMenus.h"
BOOL RegisterOrderEntryPaneClass(HINSTANCE hInst);
// Keeping windows in view. A window is out of view when less than a margin of it (30 pixels,
// or the minimised height less 5 for a minimised window) lies inside the bound (the parent's
// client area, or the virtual screen without a parent), or its caption lies above or below it.
enum {
    kOutOfView = 0x01,
    kOutOfViewRight = 0x02,  // left edge right of the bound's right edge less the margin
    kOutOfViewLeft = 0x04,   // right edge left of the bound's left edge plus the margin
    kOutOfViewTop = 0x08,    // top above the bound's top
    kOutOfViewBottom = 0x10, // top below the bound's bottom less margin and caption
};
// The flags of a window rectangle (screen coordinates); 0 when in view.
int GetOutOfViewFlags(const RECT* pRect, HWND hParent, HWND hWnd);
// Where a window of that rectangle goes back into view for the flags (parent client coordinates
// for a child, screen coordinates without a parent); false for flags that move nothing.
bool OutOfViewTarget(const RECT& rcWnd, HWND hParent, int nFlags, int nToolBar, POINT* pTo);
// Asks the trader once a run (a layout replay moves without asking), then moves the window,
// keeping its size. A minimised window is only shown minimised again.
void MoveWindowIntoView(HWND hWnd, int nFlags);
// Measures the rectangle (the window's own, or the one it is about to take) and moves the
// window when it is out of view. Every window opener calls the second.
void KeepRectInView(HWND hWnd, HWND hParent, const RECT* pRect);
void KeepWindowInView(HWND hWnd, HWND hRef);
// Forgets the trader's answer (each layout restore).
void ResetOutOfViewAnswer();
// Docks the Pending indicator (view 6250) at the bottom of the frame.
void DockPendingIndicator(HINSTANCE hInst, HWND hFrame);
#endif
