// The Time and Sales window (view type 70): one symbol's prints, recent ones on request and live
// ones as they come, in the live table; a past period's in the history table.
// Dependency rule: as TimeSalesRecords.h, and the view kit and table control.
#ifndef KD_NEWS_TIMESALESWINDOW_H
#define KD_NEWS_TIMESALESWINDOW_H

#include <windows.h>

enum {
    IDD_TIME_SALES = 5164, IDC_TS_SYMBOL = 5192, IDC_TS_AUX = 159, IDC_TS_TABLE = 5165,
    IDC_TS_HISTORY_TABLE = 9787, IDC_TS_GET_DATA = 5199, IDC_TS_PAUSE = 5909
};

// Opens a window (on the symbol pArg names, when it names one); its window, or null when the
// opener refuses (too many views) or the view cannot be made.
HWND OpenTimeSales(HWND hOwner, int nKind, void* pArg);
// A view of this subsystem opened and shown as a top view of the owner (a free window or an MDI
// child): its window, or null when the opener refuses (too many views) or the view cannot be
// made or shown ("Unable to Display View").
HWND OpenNewsView(int nViewId, HWND hOwner, WNDPROC pfnProc);
// A view's activation messages (WM_ACTIVATE, WM_MDIACTIVATE, WM_NCACTIVATE) offered to the frame,
// whose menu and control bar then follow the view; true when the view was made the active one.
bool ActivateNewsView(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, int nViewType, void* pTable);
// Empties both tables of every open window (the frame's renewal of the market data).
void ClearTimeSalesTables(HWND hWnd);
// The window's current symbol and paused state, for its callers and tests.
const char* TimeSalesSymbol(HWND hWnd);
bool TimeSalesPaused(HWND hWnd);

#endif
