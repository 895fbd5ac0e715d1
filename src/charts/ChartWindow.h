// The Chart window (view 1900 "cmain", kind 10): its per-window record, the object layout that
// turns a chart's records into the chart library's tree, symbol loading and the link group, the
// live-quote callback, and the entry points of the chart menu, commands and hot keys that the
// window procedure calls.
// Dependency rule: <windows.h>, toolkit and feed headers and charts headers; never frame headers
// (the frame fills g_ChartHost with its services and installs the opener of kind 10).
#ifndef KD_CHARTS_CHARTWINDOW_H
#define KD_CHARTS_CHARTWINDOW_H

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "charts/ChartRecords.h"

struct tdViewSettingsRec;
struct tdViewDataRec;

enum {
    IDD_CHART_VIEW = 1900,      // view "cmain", caption "Chart"
    IDC_CHART_CONTROL = 1002,   // the "WinChart" control
    kChartViewKind = 10,
    kChartSymbolChars = 29,     // pending and settings symbols
    kChartMaxPanes = 71,
    kChartObjectNames = 400,
};

// Private messages of the Chart window.
enum {
    UM_CHART_OPTIONS_INDICATORS = 5002, UM_CHART_PENBLOCK = 5020, UM_CHART_BUILD = 5021,
    UM_CHART_LOAD_PENDING = 5025, UM_CHART_STUDIES = 5026, UM_CHART_NEXT = 5027, UM_CHART_PREV = 5028,
    UM_CHART_ZOOM_IN = 5029, UM_CHART_ZOOM_OUT = 5030, UM_CHART_RELOAD = 5031, UM_CHART_SCALING = 5032,
    UM_CHART_OPTIONS_COLOURS = 5033, UM_CHART_TYPE_LINE = 5034, UM_CHART_TYPE_BARS = 5035,
    UM_CHART_TYPE_CANDLES = 5036, UM_CHART_TYPE_HLC = 9000, UM_CHART_RESET_VIEW = 5097,
    UM_CHART_PRINTVIEW = 5856, UM_CHART_TITLE = 5955, UM_CHART_DROPSYMBOL = 14100,
    UM_CHART_TABSYMBOL = 5054, UM_CHART_SAVESTATE = 5096,
};

// The run-time part of a chart (352 bytes): references into the window's records and the
// chart library's objects. Never stored.
struct ChartData {
    ChartHeader* pHeader;
    ChartStudySlot* pSlots;         // slots 0 to 69 (slot 70 through ChartSlotAt)
    ChartOverlay* pOverlays;
    ChartReservedRecord* pReserved;
    int32_t nWord;
    char* pszSymbol;                // 21 bytes: the loaded symbol (19 characters)
    char* pszDescription;           // 1024 bytes
    int32_t nFirstQuoteWord;        // the symbol's first quote field
    INT_PTR ahPanes[kChartMaxPanes]; // pane k in slot k
    INT_PTR hWindowObj;             // the chart library's window object
    INT_PTR hFrame;                 // the frame (0 until built)
    INT_PTR ahPriceSeries[3];       // the price name object, its series, and a spare
    ChartPenBlock* pPenBlock;       // the chart's own pen block
    HWND hControl;                  // control 1002
    int32_t nPendingMouse;          // a left press not yet released
    int32_t nSymbolIndex;           // SubscribeSymbol's answer for the loaded symbol
};
static_assert(sizeof(void*) != 4 || sizeof(ChartData) == 352, "ChartData");

// A Chart window's records. The layout writer stores `rec` as it stands (WriteChartState reads
// it as ChartStateRecords), so it comes first; the 71st study slot is never stored.
struct ChartWindow {
    ChartStateRecords rec;          // header, slots 0-69, overlays, reserved, names, pen block
    ChartStudySlot slot70;
    ChartReservedRecord reservedSpare;
    ChartData data;
    char szSymbol[21];
    char szDescription[1024];
    char aszOverlaySymbols[kChartOverlays][64];
    HWND hWnd;                      // the view window
    INT_PTR nOwnerId;               // tags the window's drawing objects (the window unless given)
    bool bQuotePane;                // a quote page's chart pane, not a Chart window
    // The names given to the chart library's objects, which keep only the pointer.
    char aszObjectNames[kChartObjectNames][48];
};

// The slot k (0 to 70) of a chart.
ChartStudySlot* ChartSlotAt(ChartWindow* w, int k);

// ---- accessors (hWnd: the view window or its control 1002)
ChartWindow* ChartWindowOf(HWND hWnd);
ChartHeader* ChartHeaderOf(HWND hWnd);
HWND ChartControlOf(HWND hWnd);
HWND ChartViewOf(HWND hControl);
tdViewSettingsRec* ChartSettingsOf(HWND hWnd);
bool IsChartWindow(HWND hWnd);
// The view data record of any view window (null for another window), locked until the unlock.
tdViewDataRec* LockChartViewData(HWND hWnd);
void UnlockChartViewData(HWND hWnd);

// The frame's services the chart window reaches (null: not there; tests fill their own).
struct ChartWindowHost {
    // The link-group hand-off record: the symbol waits for the frame's timer.
    void (*pfnHandOffSymbol)(const char* pszSymbol, char cLetter) = nullptr;
    // PrintViewCommand (window, 5856, choice, scale).
    void (*pfnPrintViewCommand)(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) = nullptr;
    // The "SETSYMBOL" link command to a Level II window.
    void (*pfnSendLinkCommand)(HWND hWnd, const char* pszCommand, const char* pszSymbol) = nullptr;
    // The pending settings record of the next Chart window (first word 5: opened unlinked).
    tdViewSettingsRec* (*pfnPendingSettings)() = nullptr;
    // The program-wide flag that keeps new views off their saved rectangles while it is 1.
    bool (*pfnPlacementOverride)() = nullptr;
    // The last entered symbol (Symbol Input) and the current suffix it chose.
    const char* (*pfnLastEnteredSymbol)() = nullptr;
    // The Symbol Input dialog: true with a symbol in the buffer, false when cancelled.
    bool (*pfnRunSymbolInput)(HWND hOwner, char* pszOut, int cchOut) = nullptr;
    // The frame's window menu bar when the chart is active (for 5896, 5479 checks).
    HMENU (*pfnChartMenu)() = nullptr;
    // The basket name dialog (create, or select and edit): true with the chosen name.
    bool (*pfnBasketDialog)(HWND hOwner, bool bEdit, char* pszName, int cchName) = nullptr;
    // The quote page's title refresh after a command of its chart pane (UpdateQuotePageTitle).
    void (*pfnUpdateQuotePageTitle)(HWND hPage) = nullptr;
    // The name of an indicator type (0 to 63) from the start-up table "indic1.tab"; null or ""
    // for none.
    const char* (*pfnIndicatorName)(int nType) = nullptr;
};
extern ChartWindowHost g_ChartHost;
// The chart library's application object (its start-up's answer); the frame sets it.
extern INT_PTR g_hChartAppObject;

// ---- the window (view 1900)
// The pending symbol of the next load (29 characters).
extern char g_szChartPendingSymbol[kChartSymbolChars + 1];
void SetChartPendingSymbol(const char* pszSymbol);
HWND OpenChartWindow(HWND hParent);
HWND OpenChartForSymbol(HWND hParent, int bEmpty);
// The series loader OpenChartForSymbol asks for the new chart's bars (LoadStudySeries); -1 from
// it shows "Chart not Found. " and opens nothing. Tests may put a failing loader in its place.
using ChartSeriesLoader = int (*)(SeriesDescriptor* pSeries, const char* pszSymbol, int nPeriod, int nMaxBars,
                                  bool bBaseByDay, int nStartDay, int nMode, int nMinutes, uint32_t uStartTime,
                                  int nStartDayMinutes, int, int, float* pfBase, bool bAfterHours);
extern ChartSeriesLoader g_pfnLoadChartSeries;
LRESULT CALLBACK ChartWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// ReloadChartOfWindow (Charts.h): LoadChartSymbol on the window's control keeping its symbol.
int UpdateChartTitle(HWND hWnd);
int ChartMouseCommand(HWND hControl, WPARAM wParam, LPARAM lParam);
// Registers the opener helpers' resources; the frame installs the opener of kind 10.
void InstallChartWindowHooks();

// ---- object layout
int BuildChartObjects(HWND hControl);
int RunChartStudies(HWND hControl);
int BuildChartPenBlock(HWND hControl);
int ApplyChartColours(HWND hControl);
int FreeChartFrame(HWND hControl);
int ResetChartView(HWND hControl);
int ZoomChart(HWND hControl, int nDirection);
int SetChartType(HWND hControl, int nType);
int ToggleChartScaling(HWND hControl);
int SetChartPeriod(HWND hControl, int nPeriod, int nSize);
int ReloadChartSeries(HWND hControl);
int ShowChartOptions(HWND hControl, int nPage);
int RemoveChartDrawObjects(HWND hControl);
// The series style table (18 entries) and the price field names ("Open" ... "OI").
extern const uint32_t kChartSeriesStyles[18];
extern const char* const kChartPriceFieldNames[6];
// The intraday time origin of a chart (packed time): the header's, 09:30 when it names none.
uint32_t ChartTimeOrigin(const ChartHeader& h);
// Whether a study shares the price pane.
bool StudySharesPricePane(int nStudy);

// ---- a quote page's chart pane (control 1002 of a page of kind 0 or 1)
// Gives the pane its own chart records, kept by the control and reached through the page's view
// data as a Chart window's are; the pane's chart when it has one, null for another window.
ChartWindow* AttachQuotePaneChart(HWND hControl);
// The page's pane charts the symbol (trailing blanks cut); -1 without a pane.
int LoadQuotePaneSymbol(HWND hPage, const char* pszSymbol);
// Frees the pane's records with its control.
void FreeQuotePaneChart(HWND hControl);

// ---- symbol loading and linking
int LoadChartSymbol(HWND hControl, int bTakePending);
int LoadChartSeries(HWND hWnd, const char* pszSymbol, int nSeries, int nBarLimit, int bRequest);
int InitEmbeddedChart(HWND hControl);
// The link-group record {pending flag, symbol, group letter}; source the sending view.
struct ChartSymbolHandOff {
    int32_t bReady;
    char szSymbol[30];
    char cLetter;
};
void BroadcastGroupSymbol(const ChartSymbolHandOff* pRecord, HWND hSource, int bFromOutside);
int StepChartSymbol(HWND hControl, int nDirection);
int StepChartPlaylist(HWND hControl, int nDirection);
int ChartFromScan(HWND hControl, int nCommand);
int ReplaceChartSymbol(HWND hControl);
int DropOnChart(HWND hControl);
int ChartFromNewBasket(HWND hControl);
// A basket's chart symbol: the name without a ".bsk" ending, with "#" in front; false for none.
bool BasketChartSymbol(const char* pszName, char* pszOut, int cchOut);
int ChartFromEditedBasket(HWND hControl);
void RequestAllSymbolHistory();
// A command-link symbol (5994, "%2ld:%s" with number 2): the text from its fourth character, cut
// at 29 characters, loaded when it differs from the chart's; 1 for a number other than 2.
int SetChartSymbolFromLink(HWND hControl, const char* pszText);
// Fills the hand-off record when the chart carries a group letter.
void HandOffChartSymbol(HWND hControl);
// The chart request block sent for a loaded series (kind 11).
int SendChartRequest(int nUnused);
// Forgets which symbols' history was asked for (a new login; tests).
void ForgetChartRequests();
// After a login: asks the server again for the history of a chart's main series and overlays.
void RequestChartHistoryOfWindow(HWND hWnd);

// ---- live bars
int ChartQuoteCallback(HWND hControl, int nUnused, int nWhich, int nSymbolIndex);
void SubscribeCachedSeries();
void CachedSeriesQuoteCallback(void* pUser, int nSymbolIndex, int nEntry);
// Grows a series for one more bar and re-points the chart's series objects at it.
bool AppendChartBar(ChartWindow* w, const LiveQuote& q, int nFlags, int nOverlay);

// ---- the chart menu, commands and hot keys (the menu and hot-key work's entry points)
int ChartMenu(HWND hControl, UINT uMsg, WPARAM wParam, LPARAM lParam);
int ChartCommand(HWND hControl, UINT uMsg, WPARAM wParam, LPARAM lParam);
int RunChartHotKey(HWND hControl, UINT uMsg, WPARAM wKey);
void CheckChartPeriodMenu(HWND hControl);
// Appends the period's name to a title ("" for an unknown period).
void AppendPeriodName(char* pszTitle, int nPeriod, int nSize);
// The Chart Options dialog (flags of what changed, 0 when cancelled).
int ChartOptionsDialog(HWND hWnd, int a, int b, int nPage);

#endif
