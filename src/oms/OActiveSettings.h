// The OMS Active window's settings file "OActive.oms", its colour legend "OActive.tab" and the
// layout files of its three tables, all in the installation folder.
// Dependency rule: <windows.h>, the C++ library and the OMS settings file.
#ifndef KD_OMS_OACTIVESETTINGS_H
#define KD_OMS_OACTIVESETTINGS_H

#include <windows.h>

#include <string>

#include "oms/OmsSettingsFile.h"

struct OActiveSettings : OmsWindowSettings {
    int nOrderRes = 200, nDetailRes = 200;
    bool bShowDetails = true;
    int nOrderMax = 200, nDetailMax = 200;
    bool bCloseOrderEntry = true;
};

std::string FormatOActiveFile(const OActiveSettings& s);
// Reads a settings file into s: 2 the key form, 1 the older bare-value form, 0 neither (s keeps
// its values but for the warning flag and the placement, which start cleared).
int ParseOActiveFile(const char* pszPath, OActiveSettings* s);
extern const char* const kOActiveLegendNames[28];
std::string FormatOActiveLegend();
bool WriteOActiveLegend();
// The window's files: -1 when the window is missing or "OActive.oms" cannot be written (no table
// file is written then), else 0. Reading applies the switches and the table layouts (the default
// layout when they are missing) and answers 0 when the quick-view layout exists, else -1.
int WriteOActiveSettings(HWND hWnd, const OActiveSettings& s);
int ReadOActiveSettings(HWND hWnd, OActiveSettings* s);
// The default columns, options and widths of all three tables.
void ResetOmsTables(HWND hWnd, bool bSendFont);

#endif
