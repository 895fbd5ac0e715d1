// The Scanning window (view 5130): runs the current scan page over the history store and shows
// the symbols that pass; its results also become the playlist and "scan.qpa".
// Dependency rule: <windows.h>, toolkit, table control and charts headers, the scan run; the
// frame reaches it through the names and hooks it sets.
#ifndef KD_NEWS_SCANNINGWINDOW_H
#define KD_NEWS_SCANNINGWINDOW_H

#include <windows.h>

enum {
    IDD_SCANNING = 5130,
    IDC_SCAN_TABLE = 9782,
    IDC_SCAN_PROGRESS = 5131,
    IDC_SCAN_NOW = 9784,
    IDC_SCAN_CHART_RESULTS = 9783,
    IDC_SCAN_SOURCE = 5576,
    IDC_SCAN_DAILY = 5907,
    IDC_SCAN_INTRADAY = 5908,
};

// The criterion names ("scan.tab") and the 792-byte quote page header written into "scan.qpa":
// the frame hands in its own (unset or null: no names, a zero header).
extern char** (*g_pfnScanNames)();
extern const void* (*g_pfnScanQuotePageHeader)();
inline char** ScanNameTable() { return g_pfnScanNames ? g_pfnScanNames() : nullptr; }

// The window's end code, or 0 when it cannot be shown (reported).
int OpenScanning(HWND hParent);
LRESULT CALLBACK ScanningProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

#endif
