// The OMS Staging window's settings file "OStage.oms", its colour names "OStage.tab" and its two
// tables' layout files "OStageU.oms" and "OStageC.oms", in the installation folder.
// Dependency rule: <windows.h>, the C++ library and the OMS settings file.
#ifndef KD_OMS_OSTAGESETTINGS_H
#define KD_OMS_OSTAGESETTINGS_H

#include <windows.h>

#include <string>

#include "oms/OmsSettingsFile.h"

struct OStageSettings : OmsWindowSettings {
    int nUnconfRes = 200, nUnconfMax = 200;
    bool bShowTicket = true, bRestoreOnNew = false;
    bool bAlerts = false; // the alert lines: written while the alert window exists, read back
    bool bDisplay = true, bSound = false, bCustomSound = false;
    std::string soundFile;
};

std::string FormatOStageFile(const OStageSettings& s);
// 2 the key form (keys found by content, in any order), 1 the older bare-value form, 0 neither.
int ParseOStageFile(const char* pszPath, OStageSettings* s);
extern const char* const kOStageColorNames[13];
bool WriteOStageColorNames();
int WriteOStageSettings(HWND hWnd, const OStageSettings& s);
// Reads the file and the table layouts; a missing layout gives the default layout.
int ReadOStageSettings(HWND hWnd, OStageSettings* s);
// "Reset Defaults": the default colours and the font "Arial" of height 15 (to the control bar
// when asked), the 14 default columns and the option word 452 on both tables.
void ResetOStageDefaults(HWND hWnd, bool bTellControlBar);

struct tdViewParamsRec;
const int kOStageColorCount = 13;
// The window's colour record: entries 0 to 12 as "OStage.tab" names them, the font in
// nFontHeight, szFace, nBold and nItalic.
// The default record: black on white, "Pending New" navy, "Rejected" red, a light grey grid, a
// black focus rectangle, white on navy highlighted rows; "Arial" of height 15.
void OStageDefaultColors(tdViewParamsRec* p);
// The record of a table's colours and font (the unconfirmed table's is the window's).
void OStageColorsOfTable(struct tdWinTableRec* t, tdViewParamsRec* p);
// The colour names of a file like "OStage.tab": line i names entry i (up to 47 characters, the
// line end removed; entries past the last line empty). The number of lines read.
int ReadOStageColorNames(const char* pszPath, char (*paszNames)[48]);
// Entries 0 to 12 with the names of "OStage.tab" on both tables, then 11 the focus rectangle, 10
// the grid and 12 the highlighted rows; the window redrawn.
void LoadOStageColors(HWND hWnd, const tdViewParamsRec& p);
// The record's font on both tables: weight 700 when bold, else 400, and its italic flag.
void ApplyOStageFont(HWND hWnd, const tdViewParamsRec& p);

#endif
