// Order tickets and order placement: the entry points that start-up and shutdown call.
// Dependency rule: includes <windows.h> and toolkit headers; never frame headers.
#ifndef KD_ORDERS_ORDERTICKETS_H
#define KD_ORDERS_ORDERTICKETS_H
#include <windows.h>
void LoadOtMenus();
void FreeOtMenus();
BOOL RegisterOrderEntryPaneClass(HINSTANCE hInst);
// Moves the rectangle (and the window, when given) back onto the virtual screen.
void KeepWindowOnScreen(HWND hWnd, RECT* pRect);
void KeepWindowInView(HWND hWnd, HWND hRef);
// Docks the Pending indicator (view 6250) at the bottom of the frame.
void DockPendingIndicator(HINSTANCE hInst, HWND hFrame);
#endif
