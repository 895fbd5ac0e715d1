// The chart's dialogs and services beside the window: the CSV export, the chart preview that
// chart dialogs draw, the Chart Property page (view 4100), the Status Bar Settings dialog (view
// 700), the Chart Options dialog with its pages, and the chart dialogs not built yet.
// Dependency rule: <windows.h> and charts headers only; never frame headers.
#ifndef KD_CHARTS_CHARTDIALOGS_H
#define KD_CHARTS_CHARTDIALOGS_H

#include <windows.h>

#include "charts/ChartRecords.h"

struct WtCellDrawRec;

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

// The working copy: BeginChartDialog copies the chart's header for the dialog (false while
// another chart dialog is open), EndChartDialog forgets it.
bool BeginChartDialog(HWND hChart);
void EndChartDialog();

// ---- the Chart Options dialog (view 10991)
// Tabs 0 to 5: Indicators, Overlays, Colors (the Chart Property page), Format, Type, Scaling.
enum { kChartOptionTabs = 6 };
// Opens the dialog for a chart on a tab (outside 0 to 5: tab 0); the mask of the tabs whose
// pages were made (1 << tab) after OK, 0 after Cancel, the close box or a failure ("Unable to
// Display View"). ChartOptionsDialog (ChartWindow.h) is the chart window's call of it.
int OpenChartOptions(HWND hChart, int nTab);
// Shows a tab (the page made on first use) and marks its button as the selected one.
void SelectChartOptionsTab(HWND hDialog, int nButton, int nTab);
// Selected buttons white on blue (0, 0, 210), the others black on grey (207, 203, 195).
void SetTabButtonColors(HWND hDialog, int nButton, bool bSelected);
// The page of a tab while the dialog is open (null when not made); for tests.
HWND ChartOptionsTab(int nTab);
// The tab creators: the page's window, null when it cannot be made.
HWND CreateIndicatorListTab(HWND hDialog);
HWND CreateOverlaysTab(HWND hDialog);
HWND CreateChartFormatTab(HWND hDialog);
HWND CreateChartTypeTab(HWND hDialog);
HWND CreateScalingTab(HWND hDialog);
// The bars chart history requests ask for (the Format page's "Load Data from Server"): the
// feed's history length, which its history requests carry (g_nHistoryLength).
extern int& ChartRequestBars;
// The overlays page: the sub-window numbers above 0 of the overlays in use renumbered 1, 2, 3 ...
// in their order, and the count of sub-windows (the highest number after it, 0 for none).
void RenumberOverlaySubwindows(ChartOverlay* pOverlays, int nCount, int32_t* pnSubwindows);
// The page's colour of a row (palette index), the current colour for row -1; for tests.
int OverlaysPageColour(HWND hPage, int nRow);
// A table's cell-draw notice (WM_NOTIFY) for its row-number column (table id, field id) painted
// as the dialogs' tables show it, the number in white on the button face; true when it was one.
bool AnswerRowNumberCellDraw(LPARAM lParam, int nTableId, int nFieldId);
// Asks a table to tell its owner of every cell it drew (the row-number cells are painted over).
void NotifyDrawnCells(struct tdWinTableRec* pTable);
// The scaling page's percent-change group (the box, its check box, labels, date and time).
void EnablePercentChangeGroup(HWND hPage, bool bEnable);

// What the pages share: OK and Cancel inside a page go to the dialog (true when taken); a page
// child view made with its record (freed with pfnFree when the view cannot be made, by the page
// when its window goes); the page's record; the preview in the page's frame 130, and the frame
// left out of the erased area.
bool ForwardTabOkCancel(HWND hPage, WPARAM wParam);
// A field's rectangle in the page's client coordinates (empty without the field).
RECT PageFieldRect(HWND hPage, int nId);
// A date field as "mm/dd/yyyy" (empty for day 0), and its day number (0 when it holds no date).
void ShowDateField(HWND hPage, int nId, int nDay);
int ReadDateField(HWND hPage, int nId);
HWND CreateTabPage(HWND hDialog, int nViewId, WNDPROC pfnProc, void* pRecord, void (*pfnFree)(void*));
void* TabPageRecord(HWND hPage);
void PaintPagePreview(HWND hPage, const ChartHeader& header, const char* pszSymbol, const ChartStudySlot& slot);
void ExcludePagePreview(HWND hPage, HDC dc, int nExtraBelow);

// ---- the indicator list page (view 5533) and the Add Indicators dialog (view 4200)
// One default study slot per indicator type 0 to 63 (only the first 152 bytes, the settings,
// are used; the in-use word is 0 and the type word the entry's number).
extern const ChartStudySlot* const IndicatorDefaults;
// The page's working table while it is open (71 slots; null otherwise), and the slot and study
// the indicator setup edits there.
ChartStudySlot* IndicatorWorkingTable();
extern int g_nSetupIndicatorSlot;
extern int g_nSetupIndicatorType;
// Runs the Add Indicators dialog for the page; its end code, 0 when it cannot be shown.
int OpenAddIndicators(HWND hTab);
// The indicator setup dialog (view 8000) on the working table's slot g_nSetupIndicatorSlot,
// edited in place: 1 after OK, 0 after Cancel or when it cannot be shown (the caller undoes).
int OpenIndicatorSetup(HWND hParent);

// ---- the Historic Data window (view 10201)
// The chart view's bars, newest first, in a modal table window; its end code, 0 when it cannot
// be made or shown ("Unable to display view"). ShowHistoricDataView is the chart menu's call.
int OpenHistoricData(HWND hParent, HWND hChartView);
int ShowHistoricDataView(HWND hWnd, HWND hView);

// ---- the chart hot keys dialog (view 7101)
// Runs the dialog; its end code, 0 when it cannot be made or shown. ShowChartHotKeysDialog is
// the chart menu's call.
int OpenChartHotKeys(HWND hParent);
int ShowChartHotKeysDialog(HWND hWnd);
// Writes the report of every key with an action ("----------- HotKeys -----------", then one
// line a key: its shown text and its actions named by the dialog's check boxes); false when the
// file cannot be made.
bool WriteChartHotKeyReport(const char* pszPath, HWND hCaptions);
// "Active Keys": the report in "temp.txt", opened in the kit's text editor (its window).
HWND ShowActiveChartHotKeys(HWND hDialog);

// ---- the chart dialogs not built yet
int ShowDataGroupDialog(HWND hWnd);

#endif
