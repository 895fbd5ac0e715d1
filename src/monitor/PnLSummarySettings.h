// The P&L Summary's settings: "aggagg.cfg" (the view's parameter block and settings record), the
// program-wide P&L colour record, the eight colour entries named by "plsum.tab", the colour
// set-up, the link group and the window's saved state.
// Dependency rule: includes <windows.h>, toolkit and monitor headers; never frame headers.
#ifndef KD_MONITOR_PNLSUMMARYSETTINGS_H
#define KD_MONITOR_PNLSUMMARYSETTINGS_H

#include <windows.h>

#include <stdint.h>

#include "toolkit/ColorSetup.h"
#include "toolkit/ViewRecords.h"

enum { PNL_SETTINGS_VERSION = 1016, PNL_COLOR_ENTRIES = 8 };

// ---- "aggagg.cfg": 792 bytes of parameter block (version 1016 at bytes 2-3), then 228 bytes of
// settings record, of which only the first word (the link group) is read back ----
enum PnLSettingsRead {
    PNLCFG_MISSING = 0, // no file
    PNLCFG_SHORT,       // fewer than 792 bytes: nothing taken
    PNLCFG_VERSION,     // another version: nothing taken
    PNLCFG_READ,        // the block taken, and the link group when the file holds it
};
// Reads the file into the block and the link group (0 or 'A'..'Z'; another value reads as 0).
// Both are left as they were unless the answer is PNLCFG_READ.
PnLSettingsRead ReadPnLSettingsFile(const char* pszPath, tdViewParamsRec* pParams, int32_t* pnLinkGroup);
// Writes the block (its version set to 1016) and the settings record through a temporary file.
bool WritePnLSettingsFile(const char* pszPath, const tdViewParamsRec& params, const tdViewSettingsRec& settings);

// ---- colours ----
// The program-wide P&L colour record (initially the built-in one) and the built-in record.
tdViewParamsRec* PnLColorRecord();
const tdViewParamsRec& PnLBuiltInColors();
// "plsum.tab" written anew with the eight entry names.
void WritePlsumTab();
// The name of entry i from line i + 1 of "plsum.tab" (at most 47 characters; empty when the
// file or the line is missing).
void PlsumTabName(int nEntry, char* pszOut, int cchOut);
// The colour set-up request of the window (block, "plsum.tab", caption).
tdColorSetupRec* PreparePnLColorSetup();

// ---- the window's settings (hWnd the P&L Summary window) ----
void LoadPnLSummarySettings(HWND hWnd);
void SavePnLSummarySettings(HWND hWnd);
// The view's block into the colour record and onto the table (entries, grid, focus, highlight,
// every row's cell colours). Nothing when the table or its "P&L" or "Shares" column is missing.
void ApplyPnLColors(HWND hWnd);
// Saves the state (5096), runs the colour dialog, and on OK keeps and applies the colours.
void SetupPnLColors(HWND hWnd);
// The colour entries whose text and background are equal take the built-in record's.
void FixEqualPnLColors(tdViewParamsRec* pParams);
// Message 5096: the view's position and size into its settings record, then the files.
void SavePnLSummaryState(HWND hWnd);
// Item 5995 of the table's menu and the frame's: "Linked to Group  %c" checked, or "Link to
// Group". bInit takes the initialisation's text ("Linked to Group %c").
void ShowPnLLinkGroup(HWND hWnd, bool bInit);
// Command 5995: the link set-up; a chosen group (not negative) becomes the window's.
void ChoosePnLLinkGroup(HWND hWnd);
// The link group letter of the window, 0 when not linked.
char PnLLinkGroup(HWND hWnd);

#endif
