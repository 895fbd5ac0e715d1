// The Portfolio Window Options: the one codec of "FillAlert.dat" (four lines; the first holds 51
// digits at fixed positions), its reader and writer, the process-wide settings mirrored from the
// options, the options dialog (8604) and the re-expansion of complex-order rows after a change of
// the single-line spread option.
// Dependency rule: includes <windows.h>, portfolio records and toolkit headers; never frame headers.
#ifndef KD_PORTFOLIO_PORTFOLIOOPTIONS_H
#define KD_PORTFOLIO_PORTFOLIOOPTIONS_H

#include <windows.h>

#include <string>

#include "portfolio/PortfolioWindowRec.h"

extern const char kFillAlertFile[];   // "FillAlert.dat", in the installation directory
const int kFillAlertDigits = 51;

// Partial-fill alert mode: 1 "First Partial Only", 2 "All Partials", 3 "Completed Only".
enum { FILL_ALERT_FIRST_PARTIAL = 1, FILL_ALERT_ALL_PARTIALS = 2, FILL_ALERT_COMPLETED_ONLY = 3 };

// The options that other windows read, mirrored from the Portfolio window's record.
struct PortfolioOptionGlobals {
    bool bSingleLineSpreads = false;   // 1530
    bool bIntradayOnly = false;        // 1182
    bool bCanRepDblClk = false;        // 1366 bit 0x08
    bool bUseDefaultPrice = false;     // 1529
    int nPartFillColor = 0;            // 1516
    int nPnlPrice = 0;                 // 1524
    int nClassicAlert = 0;             // 1508
    int nSingleLineAlerts = 0;         // 1520
    int nPartialMode = FILL_ALERT_ALL_PARTIALS;
    unsigned uHotButtonFlags = 0;      // bit 0x4: the Pending Orders window's hot buttons shown
};
extern PortfolioOptionGlobals g_PortfolioOptions;

// The 51 digits of line 1 (no line end). A value wider than its field is written as the widest
// digit(s) that field holds, so that every later position stays in place.
std::string FormatFillAlertLine(const PortfolioWindowRec& r, int nPartialMode);
// Takes the options of line 1 into the record (positions 5, 12 and 30 are not read).
void ParseFillAlertLine(const char* pszLine, PortfolioWindowRec* r, int* pnPartialMode);
// The whole file: the four lines, each ended by a line feed.
std::string FormatFillAlertFile(const PortfolioWindowRec& r, int nPartialMode);
// Reads the four lines of the file's bytes into the record; the commission and fee keep what the
// record held when line 2 is not two numbers; sound names are taken whole, blanks kept.
void ParseFillAlertFile(const std::string& bytes, PortfolioWindowRec* r, int* pnPartialMode);
// The options with no file: every option off, commission 0.05 and fee 46.80 (the partial-fill
// mode is 2).
void SetDefaultPortfolioOptions(PortfolioWindowRec* r, int* pnPartialMode);

// Writes "FillAlert.dat" from the window's record (first copying the process-wide classic-colours
// setting into bit 0x02 of 1367) through a temporary file that then replaces it; false when it
// could not be written (nothing is reported).
bool WriteFillAlertFile(PortfolioWindowRec* r);
// Reads "FillAlert.dat" into the window's record and publishes the mirrored settings and the
// order context: 1 when the file was read, 0 when the defaults were taken.
int LoadPortfolioOptions(PortfolioWindowRec* r);
// The mirrors of the options that OK of the dialog sets (1530, 1182, 1366 bit 0x08, 1516, 1524,
// 1529); with bAll also those the file reader sets (1508, 1520, 1367 bits 0x04 and 0x02).
void PublishPortfolioOptions(const PortfolioWindowRec& r, bool bAll);
// Told "Use for Single Option Cxl/Rep" and "Use for Single Option Spawn" at every publish (the
// frame hands them to the order pages' cancel/replace); may stay empty.
extern void (*g_pfnSingleOptionSpreadTicket)(bool bCxlRep, bool bSpawn);

// "Portfolio Window Options" (dialog 8604) over the record; the Portfolio window whose tabs the
// default tab list offers is hParent (or none). The modal result: 1 after OK (the record then
// holds the choices); 0 without a record or when the dialog could not be shown.
int ShowPortfolioOptionsDlg(HWND hParent, int nIgnored, PortfolioWindowRec* r);
LRESULT CALLBACK PortfolioOptionsDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam);
void UpdateAlertOptionControls(HWND hDlg);

// Re-expands the leg rows of complex orders after the single-line option spread setting changed:
// the Pending (5957) or Orders (6527) table of the window, and those of every open window.
void RefreshOrderRowsInWindow(HWND hWnd, int nTableId);
void RefreshOrderRowsInAllWindows();

#endif
