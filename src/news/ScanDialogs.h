// The scan dialogs: Create New Scan List (5112), Existing Scan Names (5113), the Scans dialog
// (5114), the Scan List (5106) and the criterion dialogs; and the chart window's scan commands.
// Dependency rule: <windows.h>, toolkit, view kit and level2 headers, the scan pages and run.
#ifndef KD_NEWS_SCANDIALOGS_H
#define KD_NEWS_SCANDIALOGS_H

#include <windows.h>

enum {
    IDD_SCAN_NEW = 5112,
    IDD_SCAN_EXISTING = 5113,
    IDD_SCANS = 5114,
    IDD_SCAN_LIST = 5106,
    IDC_SCAN_NEW_NAME = 5108,
    IDC_SCAN_NEW_DESCRIPTION = 5107,
    IDC_SCAN_FILES = 101,
    IDC_SCAN_DELETE_FILE = 5148,
    IDC_SCANS_LIST = 5109,
    IDC_SCANS_ADD = 5115,
    IDC_SCANS_DELETE = 5116,
    IDC_SCANS_CUSTOMIZE = 5121,
    IDC_SCANS_SCAN = 5110,
    IDC_SCAN_FIELD1 = 104,
    IDC_SCAN_FIELD2 = 119,
    IDC_SCAN_FIELD3 = 112,
    UM_SCAN_ADD = 5002,      // wParam: the kind
    UM_SCAN_REFILL = 5020,
};

// The list formats ("scan1.tab"); the frame hands in its table (unset or null: empty lines).
extern char** (*g_pfnScanFormats)();

int OpenNewScanPage(HWND hParent);
int OpenExistingScans(HWND hParent);
int OpenScans(HWND hParent);
int OpenScanList(HWND hScans);
// The criterion dialog of the kind: its end code (0 for a kind without one).
int OpenScanCriterion(HWND hParent, int nKind);
// The chart window's "Create &New Scan" (5122) and "Edit Existing &Scan" (5123): 1 when the
// playlist is to be charted.
int RunChartScanCommand(HWND hParent, int nCommand);

#endif
