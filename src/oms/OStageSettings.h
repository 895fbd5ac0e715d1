// The OMS Staging window's settings file "OStage.oms", its colour names "OStage.tab" and its two
// tables' layout files "OStageU.oms" and "OStageC.oms", in the installation folder.
// Dependency rule: <windows.h> and the C++ library.
#ifndef KD_OMS_OSTAGESETTINGS_H
#define KD_OMS_OSTAGESETTINGS_H

#include <windows.h>

#include <string>

struct OStageSettings {
    std::string face = "Arial";
    int nFontHeight = 15;
    int x = 0, y = 0, cx = 0, cy = 0;
    int nUnconfRes = 200, nUnconfMax = 200;
    bool bShowTicket = true, bRestoreOnNew = false, bShowMenu = false, bMultiWarn = false;
    int nLinkGroup = 0;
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
// The 14 default columns, the option word 452 and the font "Arial" of height 15 on both tables.
void ResetOStageDefaults(HWND hWnd, bool bTellControlBar);

#endif
