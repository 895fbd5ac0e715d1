// The chart's dialogs and services beside the window: the CSV export, the chart preview that
// chart dialogs draw, the Chart Property page (view 4100) with its temporary Chart Options
// host, the Status Bar Settings dialog (view 700), and the Chart Options dialogs not built yet.
// Dependency rule: <windows.h> and charts headers only; never frame headers.
#ifndef KD_CHARTS_CHARTDIALOGS_H
#define KD_CHARTS_CHARTDIALOGS_H

#include <windows.h>

#include "charts/ChartRecords.h"

// ---- export (command 6020)
// The main series' bars but the newest, one line each under the header line, to a file the
// trader names. 0; -1 when the view has no chart, the dialog is cancelled or the file cannot be
// created ("Unable to create the export file.", caption "Chart Export").
int ExportChartCsv(HWND hControl);
// The same into the named file, without asking.
int ExportChartCsvTo(HWND hControl, const char* pszPath);
// The bars of an array as the export writes them (the header line, then bars 1 to count - 1);
// false when the file cannot be created.
bool WriteChartCsv(const ChartBar* pBars, const char* pszPath);
// The file name dialog the export asks with (tests answer it): true with a path.
typedef bool (*ChartExportAskFn)(HWND hOwner, char* pszPath, int cchPath);
extern ChartExportAskFn g_pfnAskChartExportFile;

// ---- the chart preview of chart dialogs
// Message 5021 makes the preview in the rectangle (client coordinates of the dialog view), 15
// applies the header's colours again and repaints, 2 destroys it; other messages return
// message - 5021.
int ChartPreviewProc(HWND hView, ChartHeader header, int nMessage, int nLeft, int nTop, int nRight, int nBottom,
                     const char* pszSymbol, ChartStudySlot slot);
enum { kPreviewMaxBars = 500, kPreviewMaxVisible = 1001 };
// The bars and visible bars of a dialog's preview (0 when it shows none); for tests.
int ChartPreviewBarCount(HWND hView);
int ChartPreviewVisibleBars(HWND hView);
INT_PTR ChartPreviewFrame(HWND hView);

// ---- the Chart Property page (view 4100 "chcolors") and Status Bar Settings (view 700)
enum {
    IDD_CHART_PROPERTY = 4100, IDD_CHART_STATUS = 700,
    IDC_CP_ELEMENTS = 101, IDC_CP_PALETTE = 102, IDC_CP_BOLD = 108, IDC_CP_ITALIC = 110,
    IDC_CP_WIDTH = 125, IDC_CP_PREVIEW = 130, IDC_CP_FONT = 154, IDC_CP_STYLE = 200,
    IDC_CP_APPLY = 5915, IDC_CP_RESTORE = 8111, IDC_CP_STATUSBAR = 5916,
};
// The status flags' controls in the status block's order: date, open, high, low, close, change,
// volume, open interest, bid, ask, indicators.
extern const int kStatusBarControls[11];
// Their tooltips, in the same order.
extern const char* const kStatusBarTips[11];
// The copy of the chart's header the Chart Options dialog edits while it is open (null when no
// dialog is open) and the chart window it edits.
ChartHeader* ChartDialogHeader();
HWND ChartDialogChart();
// Makes view 4100 a child of the Chart Options dialog; its window, 0 on failure.
HWND OpenChartPropertyPage(HWND hParent);
// Runs view 700 modally for the chart of owner's parent; its end code, 0 when it cannot be made.
int ShowStatusBarSettings(HWND hOwner);

// ---- the Chart Options dialog and the chart dialogs not built yet
// Until the Chart Options dialog lands, page 2 ("&Colors") opens a host of the Chart Property
// page with OK (apply: 4, the colours changed), Cancel (restore) and "Status Bar..."; the other
// pages answer 0. ChartOptionsDialog is declared with the window (ChartWindow.h).
int ShowChartHotKeysDialog(HWND hWnd);
int ShowDataGroupDialog(HWND hWnd);
int ShowHistoricDataView(HWND hWnd, HWND hView);

#endif
