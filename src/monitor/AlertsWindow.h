// The Alerts window (view 5409, window type 130): the table 5350 of alert rows over one alert
// page (NAME.alt, NAME.al1), each row watching one symbol through AlertQuoteTask; the panel of
// formula and conditional-order controls below it; the page and event logs; and the Alert
// Options dialog (view 5922) over the window's options record.
// Dependency rule: includes <windows.h>, toolkit and monitor headers; never frame headers (the
// frame's services come through AlertsHost).
#ifndef KD_MONITOR_ALERTSWINDOW_H
#define KD_MONITOR_ALERTSWINDOW_H

#include <windows.h>

#include <string>
#include <vector>

struct tdViewSettingsRec;
struct tdViewParamsRec;
struct AlertOptionsRec;
struct AlertTableRow;

enum {
    ALERTS_VIEW = 5409,
    ALERTS_TYPE = 130,
    ALERTS_TABLE = 5350,
    ALERT_OPTIONS_VIEW = 5922,
    UM_ALERT_QUOTE = 5202,      // run the quote task of row wparam for symbol index lparam
    UM_ALERT_FORMULAS = 5071,   // the Formula Select dialog, then every row's Result
};

// What the Alerts windows need of the frame; the frame fills it at start-up. The null defaults
// let the monitor's tests link alone.
struct AlertsHost {
    // The Message Log's "ALERT [page] : (symbol) text" line.
    void (*pfnAddAlertLine)(const char* pszPage, const char* pszSymbol, const char* pszText) = nullptr;
    int (*pfnServerTime)() = nullptr;                  // hhmmss
    tdViewSettingsRec* (*pfnDefaultSettings)() = nullptr; // the settings a new Alerts window takes
    // The default block (follows the page last loaded or changed), or with bSystem the block as
    // prepared at start-up; null when there is none.
    tdViewParamsRec* (*pfnDefaultParams)(bool bSystem) = nullptr;
    bool bFormulas = false;                            // "Formulas.cfg": the Result column is computed
    // The program's news notice (64 bytes): its first byte is set while a headline's symbols are
    // being announced to their quote subscribers.
    const void* pNewsNotice = nullptr;
    // The Symbol Input dialog: true with the chosen symbol (31 characters at most).
    bool (*pfnSymbolInput)(HWND hOwner, char* pszSymbol32) = nullptr;
    // The Formula Select dialog: true when a formula was chosen.
    bool (*pfnFormulaSelect)(HWND hOwner) = nullptr;
    void (*pfnActivateWindow)(HWND hWnd) = nullptr;
    // Refills the control bar's page list for the window (its page selected).
    void (*pfnFillPageList)(HWND hWnd) = nullptr;
    // Checks or unchecks a frame menu item by its command.
    void (*pfnCheckFrameMenuItem)(int nCommand, bool bChecked) = nullptr;
};
extern AlertsHost g_AlertsHost;

// The opener of window type 130: the window, or null.
HWND OpenAlerts(HWND hFrame, int nKind, void* pArg);
LRESULT CALLBACK AlertsProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// The control bar's alert page list chose pszPage (".al1" or ".alt" may follow): a page open in
// another window activates it; otherwise, after the question, the top Alerts window loads it.
// 1 when the page changed.
int ChangeAlertPage(const char* pszPage);
// The page names the control bar lists while hWnd is active: *.alt of the working directory
// shorter than 12 characters, less pages open in other Alerts windows; the index of hWnd's page.
int ListAlertPages(HWND hWnd, std::string* pNames, int nMax);

// The quote subscription callback of the alert rows: (window, unused, row, symbol index).
int __cdecl AlertQuoteTask(intptr_t nWindow, int nKey, int nRow, int nIndex);
// The row's formula for its symbol as "%0.4f" (15 characters at most); "" when the formulas are
// off or the row cannot be read.
std::string EvalAlertFormula(HWND hWnd, int nRow);

// NAME.alt's bytes: the parameter block (when the file holds one, *pbBlock) and, for a legacy
// page, its rows (the count's, as far as the file holds them, each text cut to its field).
enum { ALERT_PAGE_CORRUPT = -1, ALERT_PAGE_BLOCK = 0, ALERT_PAGE_LEGACY = 1 };
int ParseAlertPage(const std::string& bytes, bool bDefaultFile, tdViewParamsRec* pBlock, bool* pbBlock,
                   std::vector<AlertTableRow>* pRows);

// The day's event log (yyyyMMdd.eva) and the page log (NAME.log).
void WriteAlertLog(const char* pszText);
void WriteAlertPageLog(const char* pszText, const char* pszPage);

// The Alert Options dialog on the record: 1 after OK, 2 after Cancel, 0 when it could not run.
int OpenAlertOptions(HWND hOwner, int nIgnored, AlertOptionsRec* pRec);
// The command line the last TEST built (nothing runs it).
const std::string& LastAlertTestCommand();
// The dialog for an Alerts window, then the fill offsets into its rows (bit 5, after OK).
int RunAlertOptions(HWND hWnd, AlertOptionsRec* pRec);
// The window's command 5921: the dialog, the three flags from the record, the sort.
void ApplyAlertOptions(HWND hWnd);
// The window's options record, or null.
AlertOptionsRec* AlertsOptionsOf(HWND hWnd);
// The window's page name.
std::string AlertsPageOf(HWND hWnd);

#endif
