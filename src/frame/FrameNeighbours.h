// The calls the initialisation, the work timer and the frame's message handlers make into
// subsystems that are built later (charts and formulas, quote windows, option
// analysis, time and sales, the Level II window, the links' logins). Each has its real entry
// point here with the least behaviour the frame needs; the issues that build those parts
// replace the bodies (FrameNeighbours.cpp lists what each does for now), not the calls.
// Dependency rule: as Frame.h.
#ifndef KD_FRAME_FRAMENEIGHBOURS_H
#define KD_FRAME_FRAMENEIGHBOURS_H

#include <windows.h>

// ---- initialisation ----
void CreateProfileDirs();

// ---- after-login refresh and work timer ----
void RepaintTimeSalesTables(HWND hView);
void LoadTickerSymbols(HWND hView, const char* pszSettingsName);
void ResetSymbolOptionData();

#endif
