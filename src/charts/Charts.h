// Charting, studies and formulas: the chart engine's entry points.
// Dependency rule: includes <windows.h>, toolkit, feed and link-layer headers; never frame headers.
#ifndef KD_CHARTS_CHARTS_H
#define KD_CHARTS_CHARTS_H
#include <windows.h>
// Code 0x8004 starts the engine (its handle), 0x8003 stops it, 0x8002 with handle 0: non-zero
// while chart objects are alive.
INT_PTR ChartLibProc(INT_PTR hInstOrHandle, int nCode, INT_PTR a, INT_PTR b);
INT_PTR ChartLibSetVar(INT_PTR hChart, int nVar, int nIndex, INT_PTR value);
// A variable of a chart object; variable 6 of the program's chart object is the 256-entry
// program palette (an HPALETTE).
INT_PTR ChartLibGetVar(INT_PTR hChart, int nVar);
// Closes every history file (at exit, and before the connection code deletes them).
void CloseHistoryDbs(const char* pszReason);
// Loads the chart of a quote or chart window again, keeping its symbol.
void ReloadChartOfWindow(HWND hWnd);
BOOL RegisterChartControlClass(HINSTANCE hInst);
// Sets the chart playlist from a page file (charts/Playlist.h), with the playlist message when
// nMode is 1.
void SetPlaylist(const char* pszFile, int nMode);
// The current playlist file name ("" until one is set, "All" for every symbol).
const char* CurrentPlaylistName();
#endif
