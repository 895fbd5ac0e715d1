// The P&L Summary window (view 9300, window type 105): the table 9317 of one row per traded
// symbol and the status bar of totals.
// Dependency rule: includes <windows.h> and monitor headers; never frame headers.
#ifndef KD_MONITOR_PNLSUMMARY_H
#define KD_MONITOR_PNLSUMMARY_H

#include <windows.h>

enum { PNL_SUMMARY_VIEW = 9300, PNL_SUMMARY_TYPE = 105, UM_PNL_CLEAR = 9305, UM_PNL_STATUSITEMS = 1034 };

// The opener of window type 105: the window, or null when it could not be made.
HWND OpenPnLSummary(HWND hFrame, int nKind, void* pArg);
LRESULT CALLBACK fnaggaggWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
bool OnPnLSummaryCommand(HWND hWnd, int nCommand);
// The one P&L Summary window while it exists.
HWND PnLSummaryWindow();

#endif
